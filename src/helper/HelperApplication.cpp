/*
 * Creates the process's Qt application object at the first call that needs it and keeps it until
 * ReleaseApplication. Both Ensure functions first accept an existing object of a fitting kind. A
 * QApplication also serves as a QGuiApplication but not the reverse, so once the offscreen object
 * exists, messages go to standard error.
 */
#include "helper/HelperApplication.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

std::unique_ptr<QGuiApplication>& OwnedApplication() {
  static std::unique_ptr<QGuiApplication> application;
  return application;
}

// Qt keeps references to argc and argv for the application's lifetime.
int g_argc = 1;
char g_programName[] = "Helper";
char g_platformOption[] = "-platform";
char g_offscreen[] = "offscreen";
char* g_windowArgs[] = {g_programName, nullptr};
char* g_offscreenArgs[] = {g_programName, g_platformOption, g_offscreen, nullptr};

QMessageBox::Icon ToBoxIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Critical:
      return QMessageBox::Critical;
    case BoxIcon::Information:
      return QMessageBox::Information;
    case BoxIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  }
  // Three arguments, without the closing null pointer. The count is set before construction
  // because Qt takes it by reference and removes the options it handles.
  g_argc = 3;
  OwnedApplication() = std::make_unique<QGuiApplication>(g_argc, g_offscreenArgs);
  return true;
}

bool EnsureWidgetsApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  }
  if (!DisplayAvailable()) {
    return false;
  }
  g_argc = 1;
  OwnedApplication() = std::make_unique<QApplication>(g_argc, g_windowArgs);
  return true;
}

void PresentMessageBox(BoxIcon icon, const QString& title, const QString& text) {
  if (!EnsureWidgetsApplication()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return;
  }
  QMessageBox box(ToBoxIcon(icon), title, text, QMessageBox::Ok);
  box.exec();
}

// Destroys the object now instead of during static destruction at exit; with nothing made it has
// no effect.
void ReleaseApplication() { OwnedApplication().reset(); }
