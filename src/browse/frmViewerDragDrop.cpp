// Drops onto the viewer: a single file dragged from a browser of this library
// takes the place of the picture shown, and the viewer steps on in that
// browser's order; anything else is refused, ids of another library
// included, since the number would stand for another file.
#include <cstdint>

#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>

#include "app/OpenLibrary.h"
#include "browse/DragText.h"
#include "browse/frmFiles.h"
#include "browse/frmViewer.h"
#include "database/SqlEngine.h"
#include "mainwindow/frmMainMDI.h"

namespace {

// The file a drop would show; 0 when it carries no single file of a browser
// of the open library.
std::int32_t DroppedFileId(const OpenLibrary& library, const QMimeData* data) {
  if (data == nullptr || !library.Database() || !IsDragOfLibrary(*data, library.Database()->Path())) return 0;
  return ReadSingleDragFileId(data->text());
}

// The open browser the drag started from; none when it is not among them.
frmFiles* DragSourceBrowser(const QString& text) {
  std::uint64_t source = 0;
  if (!ReadDragSource(text, source)) return nullptr;
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return nullptr;
  for (const QMdiSubWindow* frame : main->ClientArea()->subWindowList()) {
    auto* browser = qobject_cast<frmFiles*>(frame->widget());
    if (browser != nullptr && browser->DragSource() == source) return browser;
  }
  return nullptr;
}

}  // namespace

void frmViewer::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void frmViewer::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFileId(library_, event->mimeData()) == 0) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void frmViewer::dropEvent(QDropEvent* event) {
  const std::int32_t fileId = DroppedFileId(library_, event->mimeData());
  if (fileId == 0) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  const QPointer<frmFiles> source = DragSourceBrowser(event->mimeData()->text());
  SetFile(fileId);
  // A failure report in debug mode lets events run, the closing of this
  // window among them.
  const QPointer<frmViewer> self(this);
  RefreshData();
  if (self) FollowOrderOf(source);
}
