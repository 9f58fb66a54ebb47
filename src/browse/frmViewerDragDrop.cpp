// Drops onto the viewer: a single file dragged from a browser of this library
// takes the place of the picture shown; anything else is refused, ids of
// another library included, since the number would stand for another file.
#include <cstdint>

#include <QDropEvent>
#include <QMimeData>

#include "browse/DragText.h"
#include "browse/ViewerWindow.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "database/SqlEngine.h"

namespace {

// The file a drop would show; 0 when it carries no single file of a browser
// of the open library.
std::int32_t DroppedFileId(const QMimeData* data) {
  if (data == nullptr || !AppState.Database || !IsDragOfLibrary(*data, AppState.Database->Path())) return 0;
  return ReadSingleDragFileId(data->text());
}

}  // namespace

void frmViewer::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void frmViewer::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFileId(event->mimeData()) == 0) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void frmViewer::dropEvent(QDropEvent* event) {
  const std::int32_t fileId = DroppedFileId(event->mimeData());
  if (fileId == 0) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  SetViewerFile(fileId);
  RefreshData();
}
