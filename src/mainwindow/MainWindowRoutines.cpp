/*
 * Connects the general window routines to the main window by filling a shared table of callable
 * members. The routines keep no pointer to the window but ask MainWindow() at each call, because
 * the window deletes itself on closing. Apart from loading and showing, those defined here do
 * nothing while there is no window.
 */
#include "mainwindow/MainWindowRoutines.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolBar>

#include "app/WindowRoutines.h"
#include "mainwindow/StatusBarRoutines.h"
#include "mainwindow/frmMainMDI.h"

namespace {

frmMainMDI* LoadMainWindow() {
  if (frmMainMDI* main = MainWindow()) return main;
  auto* main = new frmMainMDI;
  main->setAttribute(Qt::WA_DeleteOnClose);
  return main;
}

void ShowMainWindow() {
  LoadMainWindow()->show();
  QCoreApplication::processEvents();
}

void EnableTimer(const char* timerName, bool enabled) {
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  QTimer* timer = main->findChild<QTimer*>(QLatin1String(timerName));
  if (timer == nullptr) return;
  // Starting a running QTimer begins its interval again, so repeated enabling would keep putting
  // off the next tick.
  if (enabled && !timer->isActive()) {
    timer->start();
  } else if (!enabled) {
    timer->stop();
  }
}

}  // namespace

void InstallMainWindowRoutines() {
  WindowRoutines& routines = CurrentWindowRoutines();
  routines.LoadMainWindow = [] { LoadMainWindow(); };
  routines.ShowMainWindow = ShowMainWindow;
  // The routine installed before this one is captured and still handles the other window names.
  // Installation order therefore matters: a routine assigned to UnloadWindow later replaces this
  // one unless it chains in the same way.
  routines.UnloadWindow = [others = routines.UnloadWindow](const char* windowName) {
    if (QLatin1String(windowName) != QLatin1String("frmMainMDI")) {
      CallWindowRoutine(others, windowName);
    } else if (frmMainMDI* main = MainWindow()) {
      main->close();
    }
  };
  routines.EnableTimer = EnableTimer;
  routines.RepaintToolbar = [] {
    if (const frmMainMDI* main = MainWindow()) main->Toolbar()->repaint();
  };
  routines.RepaintStatusBar = [] {
    if (const frmMainMDI* main = MainWindow()) main->StatusBar()->repaint();
  };
  routines.RefreshQueueCounts = RefreshQueueCounts;
  routines.RefreshProcessingPanel = RefreshProcessingPanel;
}
