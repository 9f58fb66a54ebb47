// Dragging files out of a browser, and drops onto it: files from the desktop's
// file manager are imported, files of another browser join the album shown.
// A drag of file ids names the library they belong to; ids of any other
// library, and text from anywhere else, are refused, since the numbers would
// stand for other files here.
#include "browse/frmFiles.h"

#include <cstdint>

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/DragText.h"
#include "database/AlbumRecords.h"
#include "database/SqlEngine.h"

std::uint64_t frmFiles::DragSource() const { return reinterpret_cast<std::uintptr_t>(this); }

QMimeData* frmFiles::MakeDragData() const {
  std::vector<std::int32_t> ids;
  for (const std::int32_t item : selection_.SelectedItems()) ids.push_back(entries_[item].FileId);
  if (ids.empty()) ids.push_back(draggedFileId_);
  auto* data = new QMimeData;
  SetLibraryDragData(*data, MakeDragText(DragSource(), ids),
                     library_.Database() ? library_.Database()->Path() : QString());
  return data;
}

void frmFiles::StartDrag() {
  if (closing_) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(MakeDragData());
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

Qt::DropActions frmFiles::DropEffect(const QMimeData* data) const {
  if (data->hasUrls()) return Qt::CopyAction;
  if (albumId_ == 0 || !library_.Database() || !IsDragOfLibrary(*data, library_.Database()->Path())) {
    return Qt::IgnoreAction;
  }
  std::uint64_t source = 0;
  if (ReadDragSource(data->text(), source) && source == DragSource()) return Qt::IgnoreAction;
  return Qt::CopyAction | Qt::MoveAction;
}

void frmFiles::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void frmFiles::dragMoveEvent(QDragMoveEvent* event) {
  const Qt::DropActions effect = DropEffect(event->mimeData());
  if (effect == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  if (!(effect & event->proposedAction())) event->setDropAction(Qt::CopyAction);
  event->accept();
}

void frmFiles::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data->hasUrls()) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    Windows().Import.ImportDroppedFiles(paths);
    return;
  }
  if (DropEffect(data) == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  DropText(data->text());
}

void frmFiles::DropText(const QString& text) {
  if (!library_.Database()) return;
  const std::vector<std::int32_t> ids = ReadDragFileIds(text);
  if (!ids.empty() && AddFilesToAlbum(*library_.Database(), albumId_, ids)) RefreshData();
}
