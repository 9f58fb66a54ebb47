#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;
struct ScanProgress;

// One scan of a folder tree: the folder, whether the scan was cancelled, and
// the images it found. Its caller owns it, so that it outlives the scan window.
struct ScanState {
  QString Folder;
  bool Cancelled = false;
  QStringList Results;
};

// The modal folder scan window: once shown it walks the scan's folder with
// the enabled formats and the sub-folder setting, showing the current folder,
// the counts and the elapsed time. When the walk completes the results go to
// the scan and the window closes itself; Cancel, Escape, the close box and the
// window's end mark the scan cancelled instead and leave its results alone.
class frmScanDir : public QDialog {
  Q_OBJECT

 public:
  // The scan outlives the window.
  explicit frmScanDir(ScanState& scan, QWidget* parent = nullptr);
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

  ScanState& scan_;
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

// Shows the scan window on the scan (not yet cancelled) modal over the main
// window and returns when it has closed; the scan tells the outcome.
void RunScanWindow(ScanState& scan);

// Closes an open scan window, cancelling its walk.
void CloseScanWindow();
