/*
 * Controls how long the windows live. The splash is modeless and stays until it is closed, while
 * the other two block their caller in RunModal and are deleted on return. The QPointers empty
 * themselves on deletion, so a window can be opened again.
 */
#include "about/AboutWindows.h"

#include <QCoreApplication>
#include <QPointer>

#include "about/frmAbout.h"
#include "about/frmReadme.h"
#include "about/frmSplash.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "mainwindow/frmMainMDI.h"
#include "shared/FileUtilities.h"

namespace {

QPointer<frmSplash> splash;
QPointer<frmReadme> readme;

// Runs a modal window over the main window and destroys it afterwards.
template <typename Window>
void RunModal(Window* window) {
  window->exec();
  delete window;
}

}  // namespace

void ShowSplashWindow() {
  if (splash.isNull()) splash = new frmSplash;
  splash->show();
  splash->raise();
  // Paints the splash now, even if start-up work keeps the event loop from running.
  QCoreApplication::processEvents();
}

void CloseSplashWindow() { delete splash.data(); }

void ShowReadmeWindow() {
  const QString path = ReadmeFilePath();
  if (!FileExists(path)) {
    ShowErrorMessage(TextId::ReadmeNotFound);
    return;
  }
  if (!readme.isNull()) return;
  readme = new frmReadme(path, MainWindow());
  RunModal(readme.data());
}

void CloseReadmeWindow() {
  // Only ends the modal loop; RunModal, still waiting in ShowReadmeWindow, does the deleting.
  if (!readme.isNull()) readme->reject();
}

void ShowAboutWindow() { RunModal(new frmAbout(MainWindow())); }
