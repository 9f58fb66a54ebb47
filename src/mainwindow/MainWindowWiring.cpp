/*
 * Fills the main window's hooks with functions that act on whatever window MainWindow() reports at
 * the time of the call. Loading creates the window on demand for the given library, while closing,
 * timers and repaints do nothing without one. The hooks for loading, showing and queue counts hold
 * a reference to the library, not a copy.
 */
#include "mainwindow/MainWindowWiring.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolBar>

#include "app/WindowHooks.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/WindowBroadcast.h"
#include "mainwindow/frmMainMDI.h"
#include "mainwindow/frmPasswordPrompt.h"

namespace {

// The library matters only when a window is created; an existing window is returned as it is.
frmMainMDI* LoadMainWindow(OpenLibrary& library) {
  if (frmMainMDI* main = MainWindow()) return main;
  auto* main = new frmMainMDI(library);
  main->setAttribute(Qt::WA_DeleteOnClose);
  return main;
}

bool ShowMainWindow(OpenLibrary& library) {
  LoadMainWindow(library)->show();
  // Lets the new window paint before the caller goes on. Other waiting events run here too.
  QCoreApplication::processEvents();
  return true;
}

// The names must equal the object names of the main window's timers, since EnableTimer finds them
// by name and ignores one it cannot find.
const char* TimerName(MainTimer timer) {
  switch (timer) {
    case MainTimer::ProcessFile:
      return "tmrProcessFile";
    case MainTimer::AutoFocus:
      return "tmrAutoFocus";
    case MainTimer::MemUsage:
      return "tmrMemUsage";
    case MainTimer::QueryDB:
      break;
  }
  return "tmrQueryDB";
}

void EnableTimer(MainTimer which, bool enabled) {
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  QTimer* timer = main->findChild<QTimer*>(QLatin1String(TimerName(which)));
  if (timer == nullptr) return;
  // A running timer is left alone because start() would begin its interval again: a 200 ms timer
  // enabled every 150 ms would not get to tick.
  if (enabled && !timer->isActive()) {
    timer->start();
  } else if (!enabled) {
    timer->stop();
  }
}

}  // namespace

void WireMainWindow(OpenLibrary& library) {
  MainWindowHooks& hooks = Windows().MainWindow;
  hooks.Load = [&library] { LoadMainWindow(library); };
  hooks.Show = [&library] { return ShowMainWindow(library); };
  hooks.Close = [] {
    if (frmMainMDI* main = MainWindow()) main->close();
  };
  hooks.EnableTimer = EnableTimer;
  hooks.RepaintToolbar = [] {
    if (const frmMainMDI* main = MainWindow()) main->Toolbar()->repaint();
  };
  hooks.RepaintStatusBar = [] {
    if (const frmMainMDI* main = MainWindow()) main->StatusBar()->repaint();
  };
  hooks.RefreshQueueCounts = [&library] { RefreshQueueCounts(library); };
  hooks.RefreshProcessingPanel = RefreshProcessingPanel;
  hooks.RefreshWindowInterfaces = [] { BroadcastToWindows(WindowRefresh::Interface); };
  Windows().Passwords.AskLibraryPassword = AskLibraryPasswordWindow;
}
