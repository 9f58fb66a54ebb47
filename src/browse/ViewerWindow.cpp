#include "browse/ViewerWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "browse/BrowserWindows.h"
#include "browse/frmFiles.h"
#include "browse/frmViewer.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/frmMainMDI.h"

frmViewer* FindViewer() {
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return nullptr;
  for (const QMdiSubWindow* frame : main->ClientArea()->subWindowList()) {
    auto* viewer = qobject_cast<frmViewer*>(frame->widget());
    // A viewer that is closing is passed over, so that showing opens a new one.
    if (viewer != nullptr && !viewer->IsClosing()) return viewer;
  }
  return nullptr;
}

void OpenFileInViewer(const OpenLibrary& library, std::int32_t fileId) {
  // A file opened from a browser (its double-click or popup menu) steps in
  // that browser's order; opened otherwise, in the all-files order.
  const QPointer<frmFiles> source = GetActiveBrowser();
  const bool wasActive = IsActiveChildWindow(static_cast<int>(WindowKind::Viewer), -1);
  ShowViewerWindow(library, fileId);
  // Loading a file may let events run (a failure report in debug mode), the
  // closing of the viewer among them.
  const QPointer<frmViewer> viewer = FindViewer();
  if (viewer == nullptr) return;
  if (!wasActive) {
    viewer->FollowOrderOf(source);
    return;
  }
  viewer->Reload();
  // The viewer was active, so no browser opened the file.
  if (viewer) viewer->FollowOrderOf(nullptr);
}

void ShowViewerWindow(const OpenLibrary& library, std::int32_t fileId) {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  frmViewer* viewer = FindViewer();
  if (viewer != nullptr) {
    viewer->SetFile(fileId);
  } else {
    viewer = new frmViewer(library);
    if (!viewer->Load(fileId)) {
      delete viewer;
      return;
    }
  }
  main->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(viewer->parentWidget()));
}

void CloseViewerWindow() { UnloadChildWindows(static_cast<int>(WindowKind::Viewer)); }
