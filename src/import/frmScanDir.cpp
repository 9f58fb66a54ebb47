#include "import/frmScanDir.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/CollectImageFiles.h"
#include "import/ImportPatterns.h"
#include "mainwindow/frmMainMDI.h"

namespace {

constexpr int kElapsedInterval = 1000;  // ms
constexpr int kLabelWidth = 360;

QPointer<frmScanDir> openScanWindow;

// A frame with one label inside, both found by their names.
QLabel* AddFramedLabel(QVBoxLayout* layout, const char* frameName, const char* labelName, const QString& text) {
  auto* frame = new QGroupBox;
  frame->setObjectName(QLatin1String(frameName));
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(labelName));
  label->setMinimumWidth(kLabelWidth);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(label);
  layout->addWidget(frame);
  return label;
}

void SetFrameTitle(QWidget* window, const char* frameName, int text) {
  if (auto* frame = window->findChild<QGroupBox*>(QLatin1String(frameName))) {
    frame->setTitle(GetText(text));
  }
}

}  // namespace

frmScanDir::frmScanDir(ScanState& scan, QWidget* parent) : QDialog(parent), scan_(scan) {
  setObjectName(QStringLiteral("frmScanDir"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                 Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  lblFolder_ = AddFramedLabel(layout, "fraFolder", "lblFolder", QString());
  lblTotalDirs_ = AddFramedLabel(layout, "fraTotalDirs", "lblTotalDirs", QStringLiteral("0"));
  lblTotalFiles_ = AddFramedLabel(layout, "fraTotalFiles", "lblTotalFiles", QStringLiteral("0"));
  lblTime_ = AddFramedLabel(layout, "fraTime", "lblTime", QString());
  lblFolder_->setTextFormat(Qt::PlainText);
  cmdCancel_ = new QPushButton;
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(cmdCancel_, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
  tmrElapsed_ = new QTimer(this);
  tmrElapsed_->setObjectName(QStringLiteral("tmrElapsed"));
  tmrElapsed_->setInterval(kElapsedInterval);
  connect(tmrElapsed_, &QTimer::timeout, this, [this] { lblTime_->setText(ElapsedText(++elapsedSeconds_)); });
  setWindowIcon(Windows().About.AppIcon());
  RefreshText();
}

void frmScanDir::RefreshText() {
  setWindowTitle(GetText(TextId::ScanningFolder));
  SetFrameTitle(this, "fraFolder", TextId::ScanFolderFrame);
  SetFrameTitle(this, "fraTotalDirs", TextId::FoldersFoundFrame);
  SetFrameTitle(this, "fraTotalFiles", TextId::ImagesFoundFrame);
  SetFrameTitle(this, "fraTime", TextId::ElapsedTimeFrame);
  cmdCancel_->setText(GetText(TextId::CancelCaption));
  lblTime_->setText(ElapsedText(elapsedSeconds_));
}

QString frmScanDir::ElapsedText(int seconds) {
  return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

void frmScanDir::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!started_) {
    started_ = true;
    // The walk starts once the window is up and painted.
    QMetaObject::invokeMethod(this, &frmScanDir::RunScan, Qt::QueuedConnection);
  }
}

// A walk still under way must not outlive its window.
frmScanDir::~frmScanDir() { CancelUnfinishedWalk(); }

void frmScanDir::closeEvent(QCloseEvent* event) {
  // Closing before the walk has completed cancels it, also before it started.
  CancelUnfinishedWalk();
  QDialog::closeEvent(event);
}

void frmScanDir::reject() {
  CancelUnfinishedWalk();
  QDialog::reject();
}

void frmScanDir::CancelUnfinishedWalk() {
  if (!completed_) {
    scan_.Cancelled = true;
  }
}

void frmScanDir::RunScan() {
  const QPointer<frmScanDir> self(this);
  QCoreApplication::processEvents();
  if (!self || scan_.Cancelled) {
    return;
  }
  elapsedSeconds_ = 0;
  tmrElapsed_->start();
  QStringList results;
  // Each progress report lets events run; once the window is gone the walk is
  // cancelled (its destructor says so on the scan, which outlives it) and
  // reports nothing more.
  CollectImageFiles(
      scan_.Folder, BuildImportPatterns(), Settings.IncludeSubFolders != 0, results,
      [self](const ScanProgress& progress) {
        if (self) self->ShowProgress(progress);
      },
      &scan_.Cancelled);
  if (!self) {
    return;
  }
  tmrElapsed_->stop();
  if (!scan_.Cancelled) {
    completed_ = true;
    scan_.Results = results;
    accept();
  }
}

void frmScanDir::ShowProgress(const ScanProgress& progress) {
  lblFolder_->setText(progress.Folder);
  lblTotalDirs_->setText(QString::number(progress.FolderCount));
  lblTotalFiles_->setText(QString::number(progress.FileCount));
  repaint();
  QCoreApplication::processEvents();
}

void RunScanWindow(ScanState& scan) {
  scan.Cancelled = false;
  // On the heap: the main window deletes its children when it closes, which
  // an exit during the walk does while the window is still running.
  openScanWindow = new frmScanDir(scan, MainWindow());
  openScanWindow->exec();
  // Gone already when the walk was cancelled by the window's end.
  delete openScanWindow.data();
}

void CloseScanWindow() {
  if (openScanWindow) {
    openScanWindow->close();
  }
}
