#pragma once

#include <QDialog>

class OpenLibrary;
class QLabel;
class QTimer;

// The small processing status window: the number of files in the library and
// the queue's waiting, processing and failed counts, refreshed every 250 ms
// from the counts the program keeps (it never asks the library itself).
// Escape closes it.
class frmStatus : public QDialog {
  Q_OBJECT

 public:
  // The counts are those the library keeps; it outlives the window.
  explicit frmStatus(const OpenLibrary& library, QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();
  void UpdateCounts();

 private:
  const OpenLibrary& library_;
  QLabel* lblFiles_;
  QLabel* lblAwaiting_;
  QLabel* lblProcessing_;
  QLabel* lblErrors_;
  QTimer* tmrUpdate_;
};

// Opens the status window over the main window, or brings the open one forward.
void ShowStatusWindow();
void CloseStatusWindow();
