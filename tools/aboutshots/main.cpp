// Takes the screenshots of the splash, about and readme windows for the
// documentation. Run it under a display (for example xvfb-run) by hand:
//   aboutshots <source folder>
#include <cstdio>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QWidget>

#include "about/AboutRoutines.h"
#include "about/PlasmaAnimation.h"
#include "about/frmAbout.h"
#include "about/frmReadme.h"
#include "about/frmSplash.h"
#include "core/TextTables.h"
#include "platform/Clock.h"

namespace {

bool Shoot(QWidget& window, const QString& path) {
  window.show();
  // The application's event loop is not started in this tool, so show, layout and paint events are
  // delivered by hand before the window is grabbed.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  if (window.grab().save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The tables are loaded before any window is built. A table that fails to load ends the run like
  // a wrong argument count, with exit code 2.
  if (argc != 2 || !LoadConstTable() || !LoadTextTable(1)) {
    std::fprintf(stderr, "usage: aboutshots <source folder>\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString docs = source + QStringLiteral("/docs/");
  InstallAboutRoutines();
  ManualClock& clock = ManualClock::Install();
  // A fixed date keeps anything the windows derive from the clock the same on each run.
  clock.SetToday(QDate(2026, 6, 1));
  bool ok = true;
  {
    frmSplash splash;
    // The &= still calls Shoot after an earlier failure, so one unwritable picture does not stop
    // the others but turns the exit code into 1.
    ok &= Shoot(splash, docs + QStringLiteral("screenshot-splash.png"));
  }
  {
    frmAbout about;
    ok &= Shoot(about, docs + QStringLiteral("screenshot-about.png"));
  }
  clock.SetToday(QDate(2026, 12, 24));
  {
    frmAbout about;
    about.show();
    QApplication::processEvents();
    // Frames are drawn by direct calls, which brings the animation to the same point without
    // waiting for a timer. The window is shown first, as the call takes no window argument.
    for (int frame = 0; frame < 40; ++frame) DrawPlasmaFrame();
    ok &= Shoot(about, docs + QStringLiteral("screenshot-about-greeting.png"));
  }
  {
    frmReadme readme(source + QStringLiteral("/resources/readme_en.txt"));
    readme.show();
    for (int tick = 0; tick < 80; ++tick) readme.TickTicker();
    ok &= Shoot(readme, docs + QStringLiteral("screenshot-readme.png"));
  }
  return ok ? 0 : 1;
}
