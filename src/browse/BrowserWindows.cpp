/*
 * Finds, closes and identifies browser and viewer windows by walking the main window's child
 * frames. No list of open windows is kept here: each query asks the main window afresh, and
 * without a main window there are no frames and no active child.
 */
#include "browse/BrowserWindows.h"

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "browse/frmFiles.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/frmMainMDI.h"

namespace {

bool IsKind(const QWidget* form, int kind) { return static_cast<int>(WindowKindOf(form)) == kind; }

// The main window's child frames, oldest first.
QList<QMdiSubWindow*> ChildFrames() {
  const frmMainMDI* main = MainWindow();
  return main != nullptr ? main->ClientArea()->subWindowList(QMdiArea::CreationOrder) : QList<QMdiSubWindow*>();
}

}  // namespace

void CloseAllBrowsers() { UnloadChildWindows(static_cast<int>(WindowKind::Browser)); }

void UnloadChildWindows(int kind) {
  // Other kinds are turned away first, so that windows that are neither browser nor viewer are
  // never closed here.
  if (kind != static_cast<int>(WindowKind::Browser) && kind != static_cast<int>(WindowKind::Viewer)) return;
  for (QMdiSubWindow* frame : ChildFrames()) {
    if (!IsKind(frame->widget(), kind)) continue;
    // Closing may already destroy the frame. The guarded pointer then turns null and the delete
    // below does nothing, instead of freeing it twice.
    const QPointer<QMdiSubWindow> closing(frame);
    frame->close();
    // Gone at once, so that no query sees it between now and the next turn
    // of the event loop.
    delete closing.data();
  }
}

bool IsChildWindowLoaded(int kind) {
  if (kind != static_cast<int>(WindowKind::Browser) && kind != static_cast<int>(WindowKind::Viewer)) return false;
  for (const QMdiSubWindow* frame : ChildFrames()) {
    if (IsKind(frame->widget(), kind)) return true;
  }
  // A window of the kind may also stand on its own, outside the main window's frames.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (IsKind(window, kind)) return true;
  }
  return false;
}

bool IsActiveChildWindow(int kind, std::int32_t albumId) {
  const frmMainMDI* main = MainWindow();
  const QWidget* active = main != nullptr ? main->ActiveChildForm() : nullptr;
  if (active == nullptr) return false;
  if (kind == static_cast<int>(WindowKind::Browser)) {
    const std::optional<std::int32_t> shown = AlbumIdOf(active);
    // A window without an album id never matches, not even for -1. With album 0 shown, asking for
    // 5 gives false, while 0 and -1 give true.
    return shown && (albumId == -1 || *shown == albumId);
  }
  // The album id plays no part for viewers.
  return kind == static_cast<int>(WindowKind::Viewer) && IsKind(active, kind);
}

frmFiles* GetActiveBrowser() {
  const frmMainMDI* main = MainWindow();
  return main != nullptr ? qobject_cast<frmFiles*>(main->ActiveChildForm()) : nullptr;
}

frmFiles* FindAlbumBrowser(std::int32_t albumId) {
  for (const QMdiSubWindow* frame : ChildFrames()) {
    auto* browser = qobject_cast<frmFiles*>(frame->widget());
    if (browser != nullptr && browser->AlbumId() == albumId) return browser;
  }
  return nullptr;
}
