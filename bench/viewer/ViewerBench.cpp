// The viewer on a generated picture in a 1920 x 1080 main window (by default a
// 24-megapixel JPEG, 6000 x 4000; with --format png a 100-megapixel PNG,
// 10000 x 10000): the time from the request (the popup menu's Open) until the
// picture is decoded, fitted and painted; how long the window thread goes
// without answering meanwhile (a 5 ms timer ticks on it); the process's peak
// resident memory during the open; and its resident memory before the viewer
// opens, while it shows the picture and after it closes.
// With --step it steps through copies of the picture instead (ViewerStepBench.h).
// Usage: bench_viewer [--format jpeg|png] [--alpha] [--runs N] [--width W --height H]
//                     [--step [--steps N] [--interval MS]]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; HOME, the XDG folders
// and TMPDIR point into a temporary folder, so the user's own are left alone.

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
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchFigures.h"
#include "PhotoPicture.h"
#include "ViewerStepBench.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/ViewerWindow.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "mainwindow/MainWindowWiring.h"
#include "mainwindow/frmMainMDI.h"
#include "shared/Pictures.h"

namespace {

using benchfigures::Clock;
using benchfigures::Median;
using benchfigures::Milliseconds;

struct Options {
  QByteArray Format = "jpeg";
  // With an alpha channel (an opaque one): decoded with straight alpha.
  bool Alpha = false;
  int Runs = 15;
  int Width = 6000;
  int Height = 4000;
  // Stepping with Right: how many steps, and the pause before each.
  bool Step = false;
  int Steps = 15;
  int IntervalMs = 1000;
};

// The value after the option's name; empty when it is not given.
QString OptionValue(const QStringList& arguments, const char* name) {
  const qsizetype at = arguments.indexOf(QLatin1String(name));
  return at > 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

Options ParseOptions(const QStringList& arguments) {
  Options options;
  if (OptionValue(arguments, "--format") == QLatin1String("png")) {
    options.Format = "png";
    options.Runs = 5;
    options.Width = 10000;
    options.Height = 10000;
  }
  const auto number = [&arguments](const char* name, int fallback, int least) {
    const QString value = OptionValue(arguments, name);
    return value.isEmpty() ? fallback : std::max(least, value.toInt());
  };
  options.Alpha = arguments.contains(QLatin1String("--alpha"));
  options.Runs = number("--runs", options.Runs, 1);
  options.Width = number("--width", options.Width, 16);
  options.Height = number("--height", options.Height, 16);
  options.Step = arguments.contains(QLatin1String("--step"));
  options.Steps = number("--steps", options.Steps, 1);
  options.IntervalMs = number("--interval", options.IntervalMs, 0);
  return options;
}

double ResidentMiB() { return benchfigures::StatusMegabytes("VmRSS"); }

// Starts the peak resident memory (VmHWM) afresh from the memory resident now;
// false when the system does not allow it.
bool ResetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A camera-like picture: a slanting sky-to-ground gradient, soft shapes and
// per-pixel grain, so that it compresses and decodes like a photograph.
QImage Photograph(int width, int height) {
  return PhotoLikePicture(width, height,
                          {QPointF(width / 3.0, height),
                           {{0, QColor(120, 160, 220)}, {0.6, QColor(230, 220, 200)}, {1, QColor(60, 80, 40)}},
                           2024,
                           80,
                           110,
                           40,
                           width / 10,
                           height / 10,
                           10,
                           true});
}

// One open of the viewer, as the popup menu's Open does it, until the picture
// is painted.
struct OpenFigures {
  double PaintedMs = -1;
  // The times between two answers of the window thread (the request, each
  // tick of a 5 ms timer, the painted picture): the first (the request's own
  // work), the last (taking the picture, fitting and painting it), the longest
  // and the median.
  double FirstGapMs = 0;
  double LastGapMs = 0;
  double LongestGapMs = 0;
  double MedianGapMs = 0;
  double PeakMiB = 0;
};

// Whether the viewer shows the requested picture (or its error label).
bool PictureShown() {
  frmViewer* viewer = FindViewer();
  if (viewer == nullptr) return false;
  const auto* display = viewer->findChild<QLabel*>(QStringLiteral("imgDisplay"));
  const auto* error = viewer->findChild<QLabel*>(QStringLiteral("lblViewerError"));
  return (display != nullptr && !display->pixmap().isNull()) || (error != nullptr && !error->isHidden());
}

OpenFigures OpenAndPaint(std::int32_t fileId) {
  OpenFigures figures;
  const bool peakKept = ResetPeakResident();
  std::vector<Clock::time_point> answers;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&answers] { answers.push_back(Clock::now()); });
  ticker.start(5);
  const Clock::time_point start = Clock::now();
  answers.push_back(start);
  Windows().Viewer.OpenFile(fileId);
  while (!PictureShown()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Clock::now() - start > std::chrono::minutes(2)) return figures;
  }
  frmViewer* viewer = FindViewer();
  if (viewer->SelectedFile() == nullptr) return figures;
  viewer->grab();
  const Clock::time_point end = Clock::now();
  answers.push_back(end);
  ticker.stop();
  std::vector<double> gaps;
  for (std::size_t i = 1; i < answers.size(); ++i) {
    gaps.push_back(Milliseconds(answers[i] - answers[i - 1]));
    if (std::getenv("VIEWER_BENCH_GAPS") != nullptr && gaps.back() > 50) {
      std::printf("    gap %.1f ms ending %.1f ms after the request\n", gaps.back(), Milliseconds(answers[i] - start));
    }
  }
  figures.PaintedMs = Milliseconds(end - start);
  figures.FirstGapMs = gaps.front();
  figures.LastGapMs = gaps.back();
  figures.LongestGapMs = *std::max_element(gaps.begin(), gaps.end());
  figures.MedianGapMs = Median(gaps);
  figures.PeakMiB = peakKept ? benchfigures::StatusMegabytes("VmHWM") : 0;
  return figures;
}

// Milliseconds the loader alone takes.
double TimeDecode(const std::function<QImage()>& decode) {
  const Clock::time_point start = Clock::now();
  const QImage picture = decode();
  const double ms = Milliseconds(Clock::now() - start);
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

  const QString fileName = QStringLiteral("photo.") + QString::fromLatin1(options.Format);
  std::printf("Writing a %d x %d %s...\n", options.Width, options.Height, options.Format.constData());
  const QString imagePath = home.filePath(fileName);
  {
    QImageWriter writer(imagePath, options.Format);
    writer.setQuality(options.Format == "png" ? 50 : 92);
    const QImage picture = Photograph(options.Width, options.Height);
    if (!writer.write(options.Alpha ? picture.convertToFormat(QImage::Format_ARGB32) : picture)) return 1;
  }

  WireMainWindow(Library());
  WireBrowse(Library());
  if (!InitApplication()) return 1;
  InitGlobals();
  Library().OpenWorkspace();
  LoadTextTable(Settings.Language);
  Settings.DatabaseFile = home.filePath(QStringLiteral("Lumenstack.mdb"));
  Windows().ImageCache.Create(Settings.ImageCacheSize);
  frmMainMDI main(Library());
  main.resize(1920, 1080);
  main.show();
  CreateDatabaseAt(Settings.DatabaseFile);
  if (!ConnectDatabase()) return 1;
  Windows().Browsers.CloseAll();
  FileRecord record;
  record.Name = fileName;
  record.Folder = home.path() + QLatin1Char('/');
  record.Format = options.Format == "png" ? kFormatPng : kFormatJpeg;
  const std::int32_t fileId = AddFileRecord(*Library().Database(), record);
  if (fileId <= 0) return 1;
  QCoreApplication::processEvents();

  if (options.Step) {
    OpenAndPaint(fileId);
    CloseViewerNow();
    const bool stepped = BenchViewerSteps(imagePath, options.Steps, options.IntervalMs);
    if (Library().IsConnected()) DisconnectDatabase();
    return stepped ? 0 : 1;
  }

  // Once to load the decoder plugins and warm the file cache.
  OpenAndPaint(fileId);
  CloseViewerNow();

  std::vector<double> times;
  std::vector<double> firstGaps;
  std::vector<double> lastGaps;
  std::vector<double> longestGaps;
  std::vector<double> medianGaps;
  std::vector<double> peaks;
  std::vector<double> before;
  std::vector<double> open;
  std::vector<double> after;
  for (int run = 0; run < options.Runs; ++run) {
    before.push_back(ResidentMiB());
    const OpenFigures figures = OpenAndPaint(fileId);
    if (figures.PaintedMs < 0) {
      std::fprintf(stderr, "the viewer did not show the picture\n");
      return 1;
    }
    times.push_back(figures.PaintedMs);
    firstGaps.push_back(figures.FirstGapMs);
    lastGaps.push_back(figures.LastGapMs);
    longestGaps.push_back(figures.LongestGapMs);
    medianGaps.push_back(figures.MedianGapMs);
    peaks.push_back(figures.PeakMiB);
    open.push_back(ResidentMiB());
    CloseViewerNow();
    after.push_back(ResidentMiB());
  }

  // The decode alone: as the viewer does it for this window, and at full size.
  const QSize area = main.size();
  std::vector<double> fitted;
  std::vector<double> full;
  for (int run = 0; run < options.Runs; ++run) {
    fitted.push_back(TimeDecode([&] { return DecodeUprightPicture(imagePath, area).Picture; }));
    full.push_back(TimeDecode([&] { return LoadPicturePlus(imagePath); }));
  }

  std::printf("viewer, %d x %d %s%s in a %d x %d main window, %d runs\n", options.Width, options.Height,
              options.Format.constData(), options.Alpha ? " with alpha" : "", main.width(), main.height(),
              options.Runs);
  std::printf("  request to painted picture: median %.1f ms, min %.1f ms, max %.1f ms\n", Median(times),
              *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
  std::printf("  window thread without answering: longest gap median %.1f ms (max %.1f ms), median gap %.1f ms\n",
              Median(longestGaps), *std::max_element(longestGaps.begin(), longestGaps.end()), Median(medianGaps));
  std::printf("  of which the request itself %.1f ms and showing the decoded picture %.1f ms (medians)\n",
              Median(firstGaps), Median(lastGaps));
  std::printf("  peak resident memory during the open: median %.1f MiB (max %.1f MiB)\n", Median(peaks),
              *std::max_element(peaks.begin(), peaks.end()));
  std::printf("  resident memory: before open %.1f MiB, while open %.1f MiB, after close %.1f MiB (medians)\n",
              Median(before), Median(open), Median(after));
  std::printf("  decode alone: for the window %.1f ms, at full size %.1f ms (medians)\n", Median(fitted), Median(full));
  std::printf("  resident memory after the last close: %.1f MiB\n", after.back());
  if (Library().IsConnected()) DisconnectDatabase();
  return 0;
}
