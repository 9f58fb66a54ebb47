#include "mainwindow/WindowBroadcast.h"

#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "mainwindow/ChildWindows.h"

namespace {

using Targets = std::vector<QPointer<QWidget>>;

const char* MethodOf(WindowRefresh what) { return what == WindowRefresh::Text ? "RefreshText" : "RefreshInterface"; }

// Every live widget with the no-argument Q_INVOKABLE method or slot.
Targets WidgetsWithMethod(const char* method) {
  const QByteArray signature = QMetaObject::normalizedSignature(QByteArray(method) + "()");
  Targets widgets;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->metaObject()->indexOfMethod(signature.constData()) >= 0) widgets.emplace_back(widget);
  }
  return widgets;
}

Targets FileWindows() {
  Targets windows;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (WindowKindOf(widget) != WindowKind::Other) windows.emplace_back(widget);
  }
  return windows;
}

// The browsers of the client areas (the main window has the one), oldest
// first.
Targets ClientAreaBrowsers() {
  Targets browsers;
  for (QWidget* widget : QApplication::allWidgets()) {
    const auto* area = qobject_cast<const QMdiArea*>(widget);
    if (area == nullptr) continue;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder)) {
      if (AsBrowser(frame->widget()) != nullptr) browsers.emplace_back(frame->widget());
    }
  }
  return browsers;
}

Targets TargetsOf(WindowRefresh what) {
  switch (what) {
    case WindowRefresh::Text:
    case WindowRefresh::Interface:
      return WidgetsWithMethod(MethodOf(what));
    case WindowRefresh::Data:
      return FileWindows();
    case WindowRefresh::BrowserData:
      return ClientAreaBrowsers();
  }
  return {};
}

void Ask(QWidget* window, WindowRefresh what) {
  if (what == WindowRefresh::Text || what == WindowRefresh::Interface) {
    QMetaObject::invokeMethod(window, MethodOf(what), Qt::DirectConnection);
  } else if (FileWindow* files = AsFileWindow(window)) {
    files->RefreshData();
  }
}

}  // namespace

void BroadcastToWindows(WindowRefresh what) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  // Each call may let events run, which may close any of the windows.
  for (const QPointer<QWidget>& window : TargetsOf(what)) {
    if (window.isNull()) continue;
    try {
      Ask(window.data(), what);
    } catch (...) {
      // One window failing to refresh must not keep the others from it.
    }
  }
}
