/*
 * Finds, opens, refreshes and closes the browser and viewer windows inside the main window. No
 * list of its own is kept: each query walks the client area's current child frames, so a window
 * counts as open for as long as its frame exists. Without a main window the queries find no child
 * frames.
 */
#include "browse/BrowserWindows.h"

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "browse/ThumbnailListView.h"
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

void ShowAlbumBrowser(std::int32_t albumId) {
  if (frmFiles* open = FindAlbumBrowser(albumId)) {
    // A browser was found, so the main window exists. The client area activates frames, not forms,
    // hence the parent.
    MainWindow()->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
    open->ListView()->setFocus();
    return;
  }
  (new frmFiles)->DisplayAlbum(albumId);
}

void CloseAllBrowsers() { UnloadChildWindows(static_cast<int>(WindowKind::Browser)); }

void RefreshAllBrowsers() {
  // Each refresh lets events run, which may close any browser.
  QList<QPointer<frmFiles>> browsers;
  // The browsers are collected before the first refresh; a QPointer whose browser has closed since
  // is null and gets skipped.
  for (QMdiSubWindow* frame : ChildFrames()) {
    if (auto* browser = qobject_cast<frmFiles*>(frame->widget())) browsers << browser;
  }
  for (const QPointer<frmFiles>& browser : browsers) {
    if (browser) browser->RefreshData();
  }
}

void UnloadChildWindows(int kind) {
  if (kind != static_cast<int>(WindowKind::Browser) && kind != static_cast<int>(WindowKind::Viewer)) return;
  // The list is a copy, so deleting frames does not disturb the loop.
  for (QMdiSubWindow* frame : ChildFrames()) {
    if (!IsKind(frame->widget(), kind)) continue;
    // Closing may already destroy the frame; the pointer is then null and the delete does nothing.
    // A frame that survives close() is deleted all the same.
    const QPointer<QMdiSubWindow> closing(frame);
    frame->close();
    // Gone at once, so that no query sees it between now and the next turn
    // of the event loop.
    delete closing.data();
  }
}

bool IsChildWindowLoaded(int kind) {
  if (kind < 1 || kind > 3) return false;
  for (const QMdiSubWindow* frame : ChildFrames()) {
    if (IsKind(frame->widget(), kind)) return true;
  }
  // The properties window is no child of the client area.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    // Reached for every kind, but needed for kind 3, which the loop over the child frames cannot
    // find.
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
    // Album 0 matches only the all-files browser, while -1 matches a browser of any album. A form
    // without an album id never matches.
    return shown && (albumId == -1 || *shown == albumId);
  }
  if (kind == static_cast<int>(WindowKind::Viewer) || kind == static_cast<int>(WindowKind::Properties)) {
    // The album id plays no part for these two kinds.
    return IsKind(active, kind);
  }
  return false;
}

frmFiles* GetActiveBrowser() {
  const frmMainMDI* main = MainWindow();
  return main != nullptr ? qobject_cast<frmFiles*>(main->ActiveChildForm()) : nullptr;
}

frmFiles* FindAlbumBrowser(std::int32_t albumId) {
  for (const QMdiSubWindow* frame : ChildFrames()) {
    auto* browser = qobject_cast<frmFiles*>(frame->widget());
    // Frames come in creation order, so the oldest match wins.
    if (browser != nullptr && browser->AlbumID() == albumId) return browser;
  }
  return nullptr;
}
