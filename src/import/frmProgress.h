#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The small window shown while many files are queued: a bar and a "please
// wait" line, above every other window, centred on the screen.
class frmProgress : public QDialog {
  Q_OBJECT

 public:
  explicit frmProgress(QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();
  // Moves the bar and repaints it at once (no pending events run).
  void SetPercent(int percent);

 private:
  QProgressBar* prbBar_;
  QLabel* lblWait_;
};
