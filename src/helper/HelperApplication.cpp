/*
 * Creates and owns the process's single Qt application object and shows message boxes with it. The
 * first kind created decides what is possible later: a widgets application also serves as a GUI
 * one, but after the offscreen GUI application no box can be shown and messages go to standard
 * error. The owner is released explicitly, before static destruction begins.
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

bool EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  }
  // Must match the three entries of g_offscreenArgs before the closing null.
  g_argc = 3;
  OwnedApplication() = std::make_unique<QGuiApplication>(g_argc, g_offscreenArgs);
  return true;
}

bool EnsureWidgetsApplication() {
  // Qt allows one application object per process, so an existing one is judged by its type and
  // never replaced.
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

void ReleaseApplication() { OwnedApplication().reset(); }

int MessageProgramMain(int argc, char** argv) {
  // The program name plus icon, title and text.
  if (argc != 4) {
    return 1;
  }
  bool ok = false;
  const int icon = QString::fromLocal8Bit(argv[1]).toInt(&ok);
  // The range is checked before the cast, so None must stay the first enumerator and Information
  // the last.
  if (!ok || icon < static_cast<int>(BoxIcon::None) || icon > static_cast<int>(BoxIcon::Information)) {
    return 1;
  }
  PresentMessageBox(static_cast<BoxIcon>(icon), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  ReleaseApplication();
  return 0;
}
