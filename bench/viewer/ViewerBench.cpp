// The viewer on a generated 24-megapixel JPEG (6000 x 4000) in a 1920 x 1080
// main window: the time from the request (the popup menu's Open) until the
// picture is decoded, fitted and painted, and the process's resident memory
// before the viewer opens, while it shows the picture and after it closes.
// Usage: bench_viewer [--runs N] [--width W --height H]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; HOME, the XDG folders
// and TMPDIR point into a temporary folder, so the user's own are left alone.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "app/LibraryConnection.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseRoutines.h"
#include "browse/ViewerWindow.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "mainwindow/MainWindowRoutines.h"
#include "mainwindow/frmMainMDI.h"
#include "shared/Pictures.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int Runs = 15;
  int Width = 6000;
  int Height = 4000;
};

Options ParseOptions(const QStringList& arguments) {
  Options options;
  for (int i = 1; i + 1 < arguments.size(); i += 2) {
    const int value = arguments[i + 1].toInt();
    if (arguments[i] == QLatin1String("--runs")) options.Runs = std::max(1, value);
    if (arguments[i] == QLatin1String("--width")) options.Width = std::max(16, value);
    if (arguments[i] == QLatin1String("--height")) options.Height = std::max(16, value);
  }
  return options;
}

// Resident memory of this process in MiB, from /proc/self/statm.
double ResidentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  if (fields.size() < 2) return 0;
  return fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A camera-like picture: a sky-to-ground gradient, soft shapes and per-pixel
// grain, so that it compresses and decodes like a photograph.
QImage Photograph(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient light(0, 0, width / 3.0, height);
  light.setColorAt(0, QColor(120, 160, 220));
  light.setColorAt(0.6, QColor(230, 220, 200));
  light.setColorAt(1, QColor(60, 80, 40));
  painter.fillRect(picture.rect(), light);
  QRandomGenerator random(2024);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 80; ++i) {
    painter.setBrush(QColor(random.bounded(256), random.bounded(256), random.bounded(256), 110));
    painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), 40 + random.bounded(width / 10),
                        40 + random.bounded(height / 10));
  }
  painter.end();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = static_cast<int>(random.bounded(21)) - 10;
      const QRgb p = line[x];
      line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
    }
  }
  return picture;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Opens the file the way the popup menu's Open does and waits until the
// viewer has painted; milliseconds.
double OpenAndPaint(std::int32_t fileId) {
  const Clock::time_point start = Clock::now();
  Windows().Viewer.OpenFile(fileId);
  QCoreApplication::processEvents();
  frmViewer* viewer = FindViewer();
  if (viewer == nullptr || viewer->SelectedFile() == nullptr) return -1;
  viewer->grab();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds the loader alone takes.
double TimeDecode(const std::function<QImage()>& decode) {
  const Clock::time_point start = Clock::now();
  const QImage picture = decode();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return picture.isNull() ? -1 : ms;
}

void CloseViewerNow() {
  Windows().Viewer.Close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
    setenv(name, QFile::encodeName(home.path()).constData(), 1);
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const Options options = ParseOptions(QCoreApplication::arguments());

  std::printf("Writing a %d x %d JPEG...\n", options.Width, options.Height);
  const QString imagePath = home.filePath(QStringLiteral("photo.jpg"));
  {
    QImageWriter writer(imagePath, "jpeg");
    writer.setQuality(92);
    if (!writer.write(Photograph(options.Width, options.Height))) return 1;
  }

  InstallMainWindowRoutines();
  InstallBrowseRoutines();
  if (!InitApplication()) return 1;
  InitGlobals();
  OpenWorkspace();
  LoadTextTable(Settings.Language);
  Settings.DatabaseFile = home.filePath(QStringLiteral("Lumenstack.mdb"));
  Windows().ImageCache.Create(Settings.ImageCacheSize);
  frmMainMDI main;
  main.resize(1920, 1080);
  main.show();
  CreateDatabaseAt(Settings.DatabaseFile);
  if (!ConnectDatabase()) return 1;
  Windows().Browsers.CloseAll();
  FileRecord record;
  record.Name = QStringLiteral("photo.jpg");
  record.Folder = home.path() + QLatin1Char('/');
  record.Format = kFormatJpeg;
  const std::int32_t fileId = AddFileRecord(*AppState.Database, record);
  if (fileId <= 0) return 1;
  QCoreApplication::processEvents();

  // Once to load the decoder plugins and warm the file cache.
  OpenAndPaint(fileId);
  CloseViewerNow();

  std::vector<double> times;
  std::vector<double> before;
  std::vector<double> open;
  std::vector<double> after;
  for (int run = 0; run < options.Runs; ++run) {
    before.push_back(ResidentMiB());
    const double ms = OpenAndPaint(fileId);
    if (ms < 0) {
      std::fprintf(stderr, "the viewer did not show the picture\n");
      return 1;
    }
    times.push_back(ms);
    open.push_back(ResidentMiB());
    CloseViewerNow();
    after.push_back(ResidentMiB());
  }

  // The decode alone: as the viewer does it for this window, and at full size.
  const QSize area = main.size();
  std::vector<double> fitted;
  std::vector<double> full;
  for (int run = 0; run < options.Runs; ++run) {
    fitted.push_back(TimeDecode([&] { return LoadUprightPicture(imagePath, area); }));
    full.push_back(TimeDecode([&] { return LoadPicturePlus(imagePath); }));
  }

  std::printf("viewer, %d x %d JPEG in a %d x %d main window, %d runs\n", options.Width, options.Height, main.width(),
              main.height(), options.Runs);
  std::printf("  request to painted picture: median %.1f ms, min %.1f ms, max %.1f ms\n", Median(times),
              *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
  std::printf("  resident memory: before open %.1f MiB, while open %.1f MiB, after close %.1f MiB (medians)\n",
              Median(before), Median(open), Median(after));
  std::printf("  decode alone: for the window %.1f ms, at full size %.1f ms (medians)\n", Median(fitted), Median(full));
  std::printf("  resident memory after the last close: %.1f MiB\n", after.back());
  if (AppState.Connected) DisconnectDatabase();
  return 0;
}
