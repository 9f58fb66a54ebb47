#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;
struct ScanProgress;

// The modal folder scan window: once shown it walks AppState.ScanFolder with
// the enabled formats and the sub-folder setting, showing the current folder,
// the counts and the elapsed time. When the walk completes the results go to
// AppState.ScanResults and the window closes itself; Cancel, Escape, the
// close box and the window's end set AppState.ScanCancelled instead and leave
// the results alone.
class frmScanDir : public QDialog {
  Q_OBJECT

 public:
  explicit frmScanDir(QWidget* parent = nullptr);
  ~frmScanDir() override;

  Q_INVOKABLE void RefreshText();

  // The elapsed-time text of a number of seconds: 65 gives "00:01:05".
  static QString ElapsedText(int seconds);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public slots:
  // Escape and the close box come here: both cancel a walk under way.
  void reject() override;

 private:
  void RunScan();
  // Cancels the walk unless it has completed.
  void CancelUnfinishedWalk();
  void ShowProgress(const ScanProgress& progress);

  QLabel* lblFolder_;
  QLabel* lblTotalDirs_;
  QLabel* lblTotalFiles_;
  QLabel* lblTime_;
  QPushButton* cmdCancel_;
  QTimer* tmrElapsed_;
  int elapsedSeconds_ = 0;
  bool completed_ = false;
  bool started_ = false;
};

// Shows the scan window modal over the main window and returns when it has
// closed; AppState.ScanCancelled and AppState.ScanResults tell the outcome.
void RunScanWindow();

// Closes an open scan window, cancelling its walk.
void CloseScanWindow();
