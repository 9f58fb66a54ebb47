// The viewer's order: stepping from picture to picture, the caption telling
// the place of the picture shown, and the next picture decoded ahead.
#include "app/OpenLibrary.h"
#include "browse/ViewerDecode.h"
#include "browse/frmViewer.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"

void frmViewer::FollowOrderOf(frmFiles* browser) {
  order_.Follow(browser);
  // A new order starts with the guess that the user goes forward. What was decoded ahead belonged
  // to the old order and is dropped.
  direction_ = 1;
  DropDecodedAhead();
  if (decode_ == nullptr) {
    UpdateCaption();
    DecodeAhead();
  }
}

void frmViewer::Step(ViewerStep step) {
  const std::int32_t position = SteppedPosition(order_.PositionOf(ShownFileId()), order_.Count(), step);
  const std::int32_t fileId = order_.FileAt(position);
  // An id of 0 means there is no file at that position. Landing on the file already shown changes
  // nothing, so it is not loaded again and the direction stays.
  if (fileId == 0 || fileId == ShownFileId()) return;
  direction_ = StepDirection(step);
  SetFile(fileId);
  Reload();
}

// Without a loaded row the id falls back to fileId_.
std::int32_t frmViewer::ShownFileId() const { return selectedFile_ ? selectedFile_->ID : fileId_; }

void frmViewer::UpdateCaption() {
  if (!selectedFile_) {
    setWindowTitle(GetText(TextId::ViewerCaption));
    return;
  }
  const std::int32_t position = order_.PositionOf(selectedFile_->ID);
  // A negative position means that the picture is not part of the followed order, so the caption
  // has its name without a place.
  if (position < 0) {
    setWindowTitle(selectedFile_->Name);
    return;
  }
  // Positions count from 0 and the caption from 1: position 4 among 20 files gives 5 and 20.
  setWindowTitle(ExpandText(GetText(TextId::ViewerFileCaption),
                            {selectedFile_->Name, QString::number(position + 1), QString::number(order_.Count())}));
}

void frmViewer::DecodeAhead() {
  const std::int32_t shown = ShownFileId();
  // The guess follows the last step: after a step back, the picture before this one is decoded.
  const std::int32_t position = SteppedPosition(order_.PositionOf(shown), order_.Count(),
                                                direction_ > 0 ? ViewerStep::Next : ViewerStep::Previous);
  const std::int32_t next = order_.FileAt(position);
  const QSize area = DecodeArea();
  // The same file for the same area is already held or under way, so it is not started again.
  if (next == ahead_.FileId && area == ahead_.Area) return;
  DropDecodedAhead();
  if (next == 0 || next == shown || !library_.Database()) return;
  try {
    const std::shared_ptr<clsRowFile> row = GetFileRow(*library_.Database(), next);
    if (!row) return;
    ahead_.FileId = next;
    ahead_.Path = FullPathOf(row);
    ahead_.Area = area;
    ahead_.Picture = DecodeUprightPictureLater(ahead_.Path, area);
  } catch (...) {
    // The step itself reads the row again and reports what went wrong.
    DropDecodedAhead();
  }
}

QFuture<UprightPicture> frmViewer::TakeDecodedAhead(std::int32_t fileId, const QString& path, const QSize& area) {
  QFuture<UprightPicture> taken;
  if (ahead_.FileId == fileId && ahead_.Path == path && ahead_.Area == area) taken = ahead_.Picture;
  // Copies of a QFuture share one state. The member is emptied before DropDecodedAhead, which
  // would otherwise cancel the decoding just handed to the caller.
  ahead_.Picture = QFuture<UprightPicture>();
  DropDecodedAhead();
  return taken;
}

void frmViewer::DropDecodedAhead() {
  if (ahead_.Picture.isValid()) ahead_.Picture.cancel();
  ahead_ = DecodedAhead();
}
