/*
 * Makes the child window under the pointer active while a timer runs. UpdateAutoFocusTimer decides
 * from the children's states and the setting whether that timer should run; FocusChildUnderCursor
 * does the work of a tick through GetChildUnderCursor. Without a main window they do nothing.
 */
#include "mainwindow/AutoFocus.h"

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "core/ApplicationState.h"
#include "mainwindow/frmMainMDI.h"

void UpdateAutoFocusTimer() {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  int normal = 0;
  for (const QMdiSubWindow* child : main->ClientArea()->subWindowList()) {
    if (!child->isMinimized() && !child->isMaximized()) ++normal;
  }
  QTimer* timer = main->AutoFocusTimer();
  const bool run = normal > 1 && Settings.AutoFocus != 0;
  // The timer is touched only on a change, since starting a running QTimer would begin its
  // interval anew.
  if (run && !timer->isActive()) {
    timer->start();
  } else if (!run && timer->isActive()) {
    timer->stop();
  }
}

QMdiSubWindow* GetChildUnderCursor() {
  try {
    const frmMainMDI* main = MainWindow();
    if (main == nullptr) return nullptr;
    const QWidget* clientArea = main->ClientArea()->viewport();
    const QWidget* last = nullptr;
    // Climbs from the innermost widget to the one directly inside the viewport, which is the child
    // window itself. Outside the client area the climb ends at another top widget, or at none, and
    // no child matches.
    for (const QWidget* w = QApplication::widgetAt(QCursor::pos()); w != nullptr && w != clientArea;
         w = w->parentWidget()) {
      last = w;
    }
    for (QMdiSubWindow* child : main->ClientArea()->subWindowList()) {
      if (child == last) return child;
    }
    return nullptr;
  } catch (...) {
    return nullptr;
  }
}

void FocusChildUnderCursor() {
  try {
    QMdiSubWindow* child = GetChildUnderCursor();
    const frmMainMDI* main = MainWindow();
    if (child != nullptr && main != nullptr && child != main->ActiveChild()) {
      main->ClientArea()->setActiveSubWindow(child);
    }
  } catch (...) {
    // Auto focus never disturbs the user.
  }
}
