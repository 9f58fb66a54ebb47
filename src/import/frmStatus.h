#pragma once

#include <QDialog>
#include <QPointer>

class OpenLibrary;
class ProcessingScheduler;
class QLabel;
class QTimer;

// The small processing status window: the number of files in the library and
// the queue's waiting, processing and failed counts, refreshed every 250 ms
// from the counts the program keeps (it never asks the library itself).
// Escape closes it.
class frmStatus : public QDialog {
  Q_OBJECT

 public:
  // The counts are those the library keeps, which outlives the window, and
  // the number of Helper processes the scheduler runs (none once it is gone).
  frmStatus(const OpenLibrary& library, const ProcessingScheduler& scheduler, QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();
  void UpdateCounts();

 private:
  const OpenLibrary& library_;
  QPointer<const ProcessingScheduler> scheduler_;
  QLabel* lblFiles_;
  QLabel* lblAwaiting_;
  QLabel* lblProcessing_;
  QLabel* lblErrors_;
  QTimer* tmrUpdate_;
};

// Opens the status window over the main window, or brings the open one forward.
void ShowStatusWindow(const OpenLibrary& library, const ProcessingScheduler& scheduler);
void CloseStatusWindow();
