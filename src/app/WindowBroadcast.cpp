/*
 * Calls a method by name on every widget that has it. Matching widgets are gathered first and
 * called afterwards, because a call may create or destroy widgets.
 */
#include "app/WindowBroadcast.h"

#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

void CallOnAllWindows(const char* method) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || method == nullptr) {
    return;
  }
  // The lookup needs the full signature, "RefreshText()", while invokeMethod takes the bare name.
  const QByteArray signature = QMetaObject::normalizedSignature(QByteArray(method) + "()");
  // A QPointer turns null when its widget is destroyed.
  std::vector<QPointer<QWidget>> widgets;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->metaObject()->indexOfMethod(signature.constData()) >= 0) {
      widgets.emplace_back(widget);
    }
  }
  for (const QPointer<QWidget>& widget : widgets) {
    if (widget.isNull()) {
      continue;
    }
    try {
      QMetaObject::invokeMethod(widget.data(), method, Qt::DirectConnection);
    } catch (...) {
      // One window failing to refresh must not keep the others from it.
    }
  }
}

void RefreshAllText() { CallOnAllWindows("RefreshText"); }
