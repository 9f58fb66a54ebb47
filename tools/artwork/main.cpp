// Draws the program's own pictures into resources/images. Run it by hand after
// changing a drawing and commit the files it writes:
//   artwork <source folder>
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QString>

#include "AppIconArt.h"
#include "LogoArt.h"
#include "mainwindow/ToolbarPictures.h"

namespace {

constexpr int kJpegQuality = 95;

// The null format lets Qt choose the file type from the extension, and -1 stands for that type's
// default quality.
bool Save(const QImage& image, const QString& path, int quality = -1) {
  if (image.save(path, nullptr, quality)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and pixmaps need a running QGuiApplication, so it is created before anything is drawn.
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: artwork <source folder>\n");
    return 2;
  }
  const QString images = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/resources/images/");
  // Creating the icons folder also creates its parents, so the logos saved one level higher find
  // their folder too.
  QDir().mkpath(images + QStringLiteral("icons"));
  bool ok = true;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    // A failed save is reported and remembered in ok, and the remaining pictures are still
    // written.
    ok &= Save(DrawAppIcon(size), images + QStringLiteral("icons/lumenstack-%1.png").arg(size));
  }
  ok &= Save(DrawProductLogo(), images + QStringLiteral("logo.jpg"), kJpegQuality);
  ok &= Save(DrawMakerLogo(), images + QStringLiteral("maker_logo.jpg"), kJpegQuality);
  ok &= Save(DatabaseOpenIcon().pixmap(16, 16).toImage(), images + QStringLiteral("db_open.png"));
  return ok ? 0 : 1;
}
