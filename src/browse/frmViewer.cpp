/*
 * Shows one library file as a picture, from its database row to the fitted label. Activation calls
 * RefreshData, which loads the file only when AppState.ViewerReloadPending is set. LoadFile finds
 * the row and the path and starts a decode, and ShowDecoded later puts the result into the label
 * on the window thread. At most one decode counts as current, the one decode_ points to; a new
 * load or Unload drops it. Failures on either side of the decode end in ShowLoadError, and both
 * closing and destruction pass through Unload.
 */
#include "browse/frmViewer.h"

#include <utility>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include "app/LibraryConnection.h"
#include "app/WindowHooks.h"
#include "browse/PictureFit.h"
#include "browse/PictureHelpers.h"
#include "browse/ViewerDecode.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "mainwindow/AutoFocus.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/frmMainMDI.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"

frmViewer::frmViewer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmViewer"));
  setWindowIcon(Windows().About.AppIcon());
  setWindowTitle(QStringLiteral("Viewer"));
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  imgDisplay_ = new QLabel(this);
  imgDisplay_->setObjectName(QStringLiteral("imgDisplay"));
  // The label stretches its pixmap to its own rectangle, so FitPicture has only to set the
  // geometry.
  imgDisplay_->setScaledContents(true);
  lblViewerError_ = new QLabel(QStringLiteral("Cannot display image"), this);
  lblViewerError_->setObjectName(QStringLiteral("lblViewerError"));
  lblViewerError_->setAlignment(Qt::AlignCenter);
  lblViewerError_->hide();
}

frmViewer::~frmViewer() { Unload(); }

bool frmViewer::Load() {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return false;
  QMdiSubWindow* frame = main->ClientArea()->addSubWindow(this);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // The signal reports whichever child became active, so the frame is compared. It is connected
  // before showMaximized so that the activation this causes is seen.
  connect(main->ClientArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
    if (active == frame && !closing_) Activate();
  });
  AppState.ViewerOpen = true;
  RefreshText();
  frame->showMaximized();
  return true;
}

void frmViewer::Reload() { Activate(); }

void frmViewer::Activate() {
  AppState.ViewerOpen = true;
  // A failure report in debug mode lets events run, the closing of this
  // window among them.
  const QPointer<frmViewer> self(this);
  RefreshData();
  if (self) Windows().Properties.RefreshFor(this);
}

void frmViewer::RefreshText() {
  setWindowTitle(GetText(TextId::ViewerCaption));
  lblViewerError_->setText(GetText(TextId::CannotDisplayImage));
  lblViewerError_->adjustSize();
  CentreErrorLabel();
}

void frmViewer::RefreshData() {
  if (AppState.ViewerReloadPending) {
    // Cleared before the load, so a nested call made while events run does not load the file
    // again.
    AppState.ViewerReloadPending = false;
    AppState.Refreshing = true;
    RefreshAllInterfaces();
    LoadFile();
    AppState.Refreshing = false;
  }
  RefreshAllInterfaces();
}

void frmViewer::LoadFile() {
  // Id 0 stands for no file: the frame is closed instead of an error being shown.
  if (AppState.ViewerFileId == 0) {
    if (parentWidget() != nullptr) parentWidget()->close();
    return;
  }
  // Otherwise the previous file's decode could finish later and replace the new picture.
  StopDecode();
  setCursor(Qt::WaitCursor);
  setWindowTitle(GetText(TextId::ViewerLoadingCaption));
  lblViewerError_->hide();
  ClearPicture();
  try {
    selectedFile_ = AppState.Database ? GetFileRow(*AppState.Database, AppState.ViewerFileId) : nullptr;
    if (!selectedFile_) {
      RaiseException(GetConst(ConstId::ViewerFileRowMissing) + QString::number(AppState.ViewerFileId));
    }
    const QString path = FullPathOf(selectedFile_);
    if (!FileExists(path)) RaiseException(GetConst(ConstId::ViewerImageFileMissing) + path);
    StartDecode(path);
  } catch (...) {
    // Ends the caption and cursor first, since the window may not survive the report.
    EndLoading();
    ShowLoadError();
  }
}

void frmViewer::StartDecode(const QString& path) {
  decodePath_ = path;
  decode_ = new QFutureWatcher<UprightPicture>(this);
  // The lambda captures this copy, so ShowDecoded can tell its watcher from a later one held in
  // decode_.
  QFutureWatcher<UprightPicture>* decode = decode_;
  connect(decode, &QFutureWatcherBase::finished, this, [this, decode] { ShowDecoded(decode); });
  // Set after the connection, so that even a decode which finishes at once is noticed.
  decode->setFuture(DecodeUprightPictureLater(path, DecodeArea()));
}

void frmViewer::ShowDecoded(QFutureWatcher<UprightPicture>* decode) {
  if (decode != decode_) return;
  const QFuture<UprightPicture> future = decode->future();
  decode_ = nullptr;
  decode->deleteLater();
  // result() needs a result to be present; a future that ended without one yields an empty
  // UprightPicture.
  UprightPicture decoded = future.resultCount() > 0 ? future.result() : UprightPicture();
  EndLoading();
  try {
    if (decoded.TooLarge) RaiseException(GetConst(ConstId::ViewerImageTooLarge) + decodePath_);
    if (decoded.Picture.isNull()) RaiseException(GetConst(ConstId::ViewerImageNotDecodable) + decodePath_);
    imgDisplay_->setPixmap(QPixmap::fromImage(std::move(decoded.Picture)));
    pictureSize_ = decoded.UprightSize;
    imgDisplay_->show();
    FitPicture();
  } catch (...) {
    ShowLoadError();
  }
}

void frmViewer::StopDecode() {
  if (decode_ == nullptr) return;
  // Disconnected before the cancel, since a cancelled future still reports finished.
  disconnect(decode_, nullptr, this, nullptr);
  decode_->future().cancel();
  decode_->deleteLater();
  decode_ = nullptr;
}

void frmViewer::EndLoading() {
  unsetCursor();
  setWindowTitle(GetText(TextId::ViewerCaption));
}

// Reports last: in debug mode the report is a box that lets events run, and
// the window may be gone once it returns.
void frmViewer::ShowLoadError() {
  ClearPicture();
  CentreErrorLabel();
  lblViewerError_->show();
  ReportError(ConstId::ReportViewerRefreshData);
}

void frmViewer::ClearPicture() {
  imgDisplay_->clear();
  imgDisplay_->hide();
  pictureSize_ = QSize();
}

QSize frmViewer::DecodeArea() const {
  QSize area = size();
  // Takes the larger value per side, then device pixels: a 2000 x 900 window on a 1920 x 1080
  // screen at ratio 2 gives 4000 x 2160.
  if (const QScreen* shown = screen()) area = area.expandedTo(shown->size());
  return area * devicePixelRatio();
}

bool frmViewer::IsMinimised() const {
  // Inside the main window the minimised state belongs to the surrounding frame, not to this
  // widget.
  const QWidget* frame = parentWidget() != nullptr ? parentWidget() : this;
  return frame->isMinimized();
}

void frmViewer::FitPicture() {
  if (IsMinimised() || imgDisplay_->pixmap().isNull()) return;
  // Uses the upright picture's full size, not the pixmap's, which may have been decoded smaller.
  imgDisplay_->setGeometry(FitPictureRect(pictureSize_, size()));
}

void frmViewer::CentreErrorLabel() {
  // A label 200 wide in a window 800 wide starts at x = 300.
  lblViewerError_->move((width() - lblViewerError_->width()) / 2, (height() - lblViewerError_->height()) / 2);
}

void frmViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitPicture();
  if (!IsMinimised()) CentreErrorLabel();
  UpdateAutoFocusTimer();
}

void frmViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (parentWidget() != nullptr) parentWidget()->close();
}

void frmViewer::closeEvent(QCloseEvent* event) {
  Unload();
  QWidget::closeEvent(event);
}

void frmViewer::Unload() {
  // closeEvent and the destructor both come here; the flag lets the work run once and also stops
  // further activations.
  if (closing_) return;
  closing_ = true;
  StopDecode();
  AppState.ViewerOpen = false;
  selectedFile_.reset();
  ClearPicture();
  // Runs after selectedFile_ is reset, so the properties window reads no file from this one.
  Windows().Properties.RefreshFor(this);
  if (parentWidget() != nullptr && parentWidget()->isVisible()) HideChildWindowQuietly(this);
  RefreshAllInterfaces();
}
