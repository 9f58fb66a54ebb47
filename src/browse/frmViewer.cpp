/*
 * Shows one file's picture in a child window: the file's row and path are looked up at once, and
 * the decode's result usually arrives later through the event loop. SetFile merely marks a file as
 * pending; RefreshData loads it through LoadFile and StartDecode, ending in ShowPicture or
 * ShowLoadError. decode_ names the one decode whose result still counts, and LoadFile drops it
 * before starting another. ClearPicture resets size, zoom and drag state together, so that nothing
 * carries over to the next file. closeEvent and the destructor both end in Unload, which does its
 * work once.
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
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/PictureFit.h"
#include "browse/PictureHelpers.h"
#include "browse/PropertiesWindow.h"
#include "browse/ViewerDecode.h"
#include "browse/ViewerPicture.h"
#include "browse/ViewerZoom.h"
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

frmViewer::frmViewer(const OpenLibrary& library, QWidget* parent)
    : QWidget(parent), library_(library), order_(library) {
  setObjectName(QStringLiteral("frmViewer"));
  setWindowIcon(Windows().About.AppIcon());
  setWindowTitle(QStringLiteral("Viewer"));
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // The area the picture is shown in: the whole window, or the whole screen
  // when full screen.
  stage_ = new QWidget(this);
  stage_->setObjectName(QStringLiteral("viewerStage"));
  stage_->installEventFilter(this);
  imgDisplay_ = new ViewerPicture(stage_);
  lblViewerError_ = new QLabel(QStringLiteral("Cannot display image"), stage_);
  lblViewerError_->setObjectName(QStringLiteral("lblViewerError"));
  lblViewerError_->setAlignment(Qt::AlignCenter);
  lblViewerError_->hide();
}

// Covers a deletion without a close event; after a close, Unload returns at once.
frmViewer::~frmViewer() { Unload(); }

bool frmViewer::Load(std::int32_t fileId) {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return false;
  SetFile(fileId);
  // The frame becomes this widget's parent, which LoadFile, IsMinimised and Unload rely on when
  // they use parentWidget().
  QMdiSubWindow* frame = main->ClientArea()->addSubWindow(this);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // The signal reports whichever child was activated, hence the comparison with this window's
  // frame. The activation is what loads the file set above.
  connect(main->ClientArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
    if (active == frame && !closing_) Activate();
  });
  RefreshText();
  frame->showMaximized();
  return true;
}

void frmViewer::SetFile(std::int32_t fileId) {
  fileId_ = fileId;
  reloadPending_ = true;
}

void frmViewer::Reload() { Activate(); }

void frmViewer::ReloadFile() {
  reloadPending_ = true;
  RefreshData();
}

void frmViewer::Activate() {
  // A failure report in debug mode lets events run, the closing of this
  // window among them.
  const QPointer<frmViewer> self(this);
  RefreshData();
  if (self) RefreshPropertiesFor(this);
}

void frmViewer::RefreshText() {
  // During a file's first decode the title holds the loading caption, which stays until EndLoading
  // replaces it. A full-size decode runs behind a picture already shown, so the caption may change
  // then.
  if (decode_ == nullptr || decodeFullSize_) UpdateCaption();
  lblViewerError_->setText(GetText(TextId::CannotDisplayImage));
  lblViewerError_->adjustSize();
  CentreErrorLabel();
}

void frmViewer::RefreshData() {
  if (reloadPending_) {
    // Cleared before the load, so that a refresh arriving while events run does not load the same
    // file again.
    reloadPending_ = false;
    // Covers the lookup and the start of the decode; a decode in the background can outlast it.
    refreshing_ = true;
    RefreshAllInterfaces();
    // A failure report in debug mode lets events run, the closing of this
    // window among them.
    const QPointer<frmViewer> self(this);
    LoadFile();
    if (self) refreshing_ = false;
  }
  RefreshAllInterfaces();
}

void frmViewer::LoadFile() {
  if (fileId_ == 0) {
    if (parentWidget() != nullptr) parentWidget()->close();
    return;
  }
  // Comes first, so that the previous file's result cannot appear over the new one.
  StopDecode();
  setCursor(Qt::WaitCursor);
  setWindowTitle(GetText(TextId::ViewerLoadingCaption));
  lblViewerError_->hide();
  ClearPicture();
  try {
    selectedFile_ = library_.Database() ? GetFileRow(*library_.Database(), fileId_) : nullptr;
    if (!selectedFile_) RaiseException(GetConst(ConstId::ViewerFileRowMissing) + QString::number(fileId_));
    const QString path = FullPathOf(selectedFile_);
    if (!FileExists(path)) RaiseException(GetConst(ConstId::ViewerImageFileMissing) + path);
    StartDecode(path);
  } catch (...) {
    // Comes before the report, after which the window may be gone.
    EndLoading();
    ShowLoadError();
  }
}

void frmViewer::StartDecode(const QString& path) {
  decodePath_ = path;
  decodeFullSize_ = false;
  const QSize area = DecodeArea();
  // A finished decode is shown at once, one still running is watched instead of starting a second,
  // and an invalid future means a new decode.
  QFuture<UprightPicture> ahead = TakeDecodedAhead(selectedFile_->ID, path, area);
  if (ahead.isValid() && ahead.isFinished()) {
    // result() needs a result to exist; a future without one becomes an empty picture, which
    // ShowPicture reports as not decodable.
    ShowPicture(ahead.resultCount() > 0 ? ahead.result() : UprightPicture());
    return;
  }
  WatchDecode(ahead.isValid() ? ahead : DecodeUprightPictureLater(path, area));
}

void frmViewer::WatchDecode(const QFuture<UprightPicture>& future) {
  decode_ = new QFutureWatcher<UprightPicture>(this);
  QFutureWatcher<UprightPicture>* decode = decode_;
  // Connected before setFuture, so that the signal of a future already finished is not missed. The
  // lambda carries its own watcher for ShowDecoded to compare with decode_.
  connect(decode, &QFutureWatcherBase::finished, this, [this, decode] { ShowDecoded(decode); });
  decode->setFuture(future);
}

void frmViewer::ShowDecoded(QFutureWatcher<UprightPicture>* decode) {
  if (decode != decode_) return;
  const QFuture<UprightPicture> future = decode->future();
  // Cleared before the picture is shown, since showing it can report an error and let events run.
  // The watcher is deleted later because this runs inside its own signal.
  decode_ = nullptr;
  decode->deleteLater();
  UprightPicture decoded = future.resultCount() > 0 ? future.result() : UprightPicture();
  if (decodeFullSize_) {
    ShowFullSize(std::move(decoded));
  } else {
    ShowPicture(std::move(decoded));
  }
}

void frmViewer::ShowPicture(UprightPicture decoded) {
  EndLoading();
  try {
    if (decoded.TooLarge) RaiseException(GetConst(ConstId::ViewerImageTooLarge) + decodePath_);
    if (decoded.Picture.isNull()) RaiseException(GetConst(ConstId::ViewerImageNotDecodable) + decodePath_);
    pictureSize_ = decoded.UprightSize;
    // The decode may be smaller than the file: a 6000 x 4000 photo decoded at 1920 x 1280 gives a
    // pictureSize_ of 6000 x 4000 and fullSize_ false. Compared here because the image is moved
    // away on the next line.
    fullSize_ = decoded.Picture.size() == pictureSize_;
    imgDisplay_->setPixmap(QPixmap::fromImage(std::move(decoded.Picture)));
    imgDisplay_->show();
    FitPicture();
  } catch (...) {
    ShowLoadError();
  }
}

void frmViewer::ShowFullSize(UprightPicture decoded) {
  // The smaller picture stays when the file no longer decodes.
  if (decoded.Picture.isNull() || decoded.UprightSize != pictureSize_) return;
  // Both pictures stand for the same upright size, so shown_ and the zoom stay valid and just the
  // pixels are exchanged.
  fullSize_ = true;
  imgDisplay_->setPixmap(QPixmap::fromImage(std::move(decoded.Picture)));
  imgDisplay_->update();
}

void frmViewer::StopDecode() {
  if (decode_ == nullptr) return;
  // A cancelled future still makes its watcher emit finished, so the connection is cut before the
  // cancel.
  disconnect(decode_, nullptr, this, nullptr);
  decode_->future().cancel();
  decode_->deleteLater();
  decode_ = nullptr;
}

// Every load ends here, shown or failed: the next picture's decode starts.
void frmViewer::EndLoading() {
  unsetCursor();
  UpdateCaption();
  DecodeAhead();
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
  fullSize_ = false;
  fullSizeAsked_ = false;
  zoomed_ = false;
  dragging_ = false;
  UpdatePanCursor();
}

QSize frmViewer::DecodeArea() const {
  QSize area = size();
  // Takes the larger width and the larger height separately: a window of 800 x 1300 on a screen of
  // 1920 x 1080 gives 1920 x 1300, and a pixel ratio of 2 makes that 3840 x 2600.
  if (const QScreen* shown = screen()) area = area.expandedTo(shown->size());
  return area * devicePixelRatio();
}

bool frmViewer::IsMinimised() const {
  // In the client area it is the frame that gets minimised, not this widget inside it.
  const QWidget* frame = parentWidget() != nullptr ? parentWidget() : this;
  return frame->isMinimized();
}

// Fitted, or a zoomed picture kept in view of the stage's new size.
void frmViewer::FitPicture() {
  // Skipping a minimised window leaves shown_ as it was, so a zoomed picture keeps its place for
  // the restore.
  if (IsMinimised() || imgDisplay_->pixmap().isNull()) return;
  ShowAt(zoomed_ ? KeepInView(shown_, StageSize()) : FitPictureRect(pictureSize_, StageSize()));
}

void frmViewer::CentreErrorLabel() {
  const QSize area = StageSize();
  lblViewerError_->move((area.width() - lblViewerError_->width()) / 2, (area.height() - lblViewerError_->height()) / 2);
}

void frmViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // In full screen the stage covers the screen and must not take this window's size.
  if (!IsFullScreen()) stage_->setGeometry(rect());
  FitPicture();
  if (!IsMinimised()) CentreErrorLabel();
  UpdateAutoFocusTimer();
}

void frmViewer::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QWidget::keyPressEvent(event);
}

void frmViewer::closeEvent(QCloseEvent* event) {
  Unload();
  QWidget::closeEvent(event);
}

void frmViewer::Unload() {
  if (closing_) return;
  // Set before the rest, because the steps below can lead back here and the activation handler
  // checks it.
  closing_ = true;
  LeaveFullScreen();
  StopDecode();
  DropDecodedAhead();
  // Dropped before the properties window is refreshed, so that SelectedFile() no longer offers the
  // file.
  selectedFile_.reset();
  ClearPicture();
  RefreshPropertiesFor(this);
  if (parentWidget() != nullptr && parentWidget()->isVisible()) HideChildWindowQuietly(this);
  RefreshAllInterfaces();
}
