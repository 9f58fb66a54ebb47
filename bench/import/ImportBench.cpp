// Timings of the import road, each in a private home of its own:
//   throughput  photos imported through the real scheduler and Helper, with the
//               longest timer tick on the window thread, against the machine's
//               decode limit measured in the same run
//   scan        a folder tree walked and queued, next to find(1) over the same tree
//   tick        one scheduler tick with a very long queue, and how evenly the
//               random take spreads over the waiting rows
// Usage: bench_import [--photos N] [--threads N] [--fast 0|1] [--scan-files N]
//                     [--queue-rows N] [--runs N] [--skip throughput|scan|tick]...

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "BenchFigures.h"
#include "LibraryBuilder.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/AddFolder.h"
#include "import/CollectImageFiles.h"
#include "import/ImportWiring.h"
#include "import/QueueFiles.h"
#include "import/Scheduler.h"
#include "mainwindow/MainWindowWiring.h"
#include "mainwindow/frmMainMDI.h"
#include "platform/ScriptedDialogs.h"

namespace {

// The processing scheduler WireImport made.
ProcessingScheduler* wiredScheduler = nullptr;
ProcessingScheduler& Scheduler() { return *wiredScheduler; }

using namespace benchfigures;

struct Options {
  int Photos = 200;
  int Threads = 2;
  int Fast = 0;
  int ScanFiles = 100000;
  int QueueRows = 1000000;
  int Runs = 5;
  QStringList Skip;
};

Options ParseOptions(const QStringList& arguments) {
  Options options;
  for (int i = 1; i + 1 < arguments.size(); i += 2) {
    const QString& name = arguments[i];
    const QString& value = arguments[i + 1];
    if (name == QLatin1String("--photos")) {
      options.Photos = value.toInt();
    } else if (name == QLatin1String("--threads")) {
      options.Threads = value.toInt();
    } else if (name == QLatin1String("--fast")) {
      options.Fast = value.toInt();
    } else if (name == QLatin1String("--scan-files")) {
      options.ScanFiles = value.toInt();
    } else if (name == QLatin1String("--queue-rows")) {
      options.QueueRows = value.toInt();
    } else if (name == QLatin1String("--runs")) {
      options.Runs = value.toInt();
    } else if (name == QLatin1String("--skip")) {
      options.Skip << value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", qPrintable(name));
      std::exit(2);
    }
  }
  return options;
}

// A main window over a new, connected library, with the import routines in place.
struct Program {
  Program(const QString& folder) {
    InitGlobals();
    Library().OpenWorkspace();
    Settings.DatabaseFile = folder + QStringLiteral("/Lumenstack.mdb");
    Settings.CheckUpdates = 0;
    window.show();
    CreateDatabaseAt(Settings.DatabaseFile);
    if (!ConnectDatabase()) {
      std::fprintf(stderr, "the library could not be opened\n");
      std::exit(1);
    }
    AppState.HelperPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Helper");
  }
  ~Program() {
    Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
    DisconnectDatabase();
  }
  frmMainMDI window{Library()};
};

// The peak resident memory of one Helper run on the photo, in MB, as time(1)
// reports it; 0 when it cannot be measured. time(1) stands between: a child
// started straight from this process would report this process's own peak,
// which the kernel carries over into the child's figure when it starts Helper.
double HelperPeakMegabytes(const QString& photo, const QString& folder) {
  QProcess helper;
  helper.start(QStringLiteral("/usr/bin/time"),
               {QStringLiteral("-f"), QStringLiteral("%M"), QCoreApplication::applicationDirPath() + "/Helper",
                QStringLiteral("-process"), photo, QStringLiteral("-output"), folder + "/peak.thumbnail",
                QStringLiteral("-outinfo"), folder + "/peak.info"});
  if (!helper.waitForFinished(60000) || helper.exitCode() != 0) return 0;
  const QList<QByteArray> lines = helper.readAllStandardError().trimmed().split('\n');
  return lines.last().toDouble() / 1024;
}

// The application, timing every end of a Helper the event loop hands over
// (the fast schedule collects it at once, outside the timer's ticks).
class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::SockAct) return QApplication::notify(receiver, event);
    const Clock::time_point start = Clock::now();
    const bool handled = QApplication::notify(receiver, event);
    endPasses.push_back(Milliseconds(Clock::now() - start));
    return handled;
  }
  std::vector<double> endPasses;
};

// The processors this process may run on (as taskset(1) leaves them).
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return ::sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : QThread::idealThreadCount();
}

// The machine's decode limit for these photos: the images per second its
// usable cores reach when each only decodes a photo at 1/8 scale, the least a
// 150-pixel thumbnail of it can cost. Median wall time of djpeg(1) runs on
// the photo, each a fresh process on an idle core; 0 without djpeg.
double DecodeLimit(const QString& photo, int runs, double& medianMs) {
  std::vector<double> times;
  for (int i = 0; i <= runs; ++i) {
    QProcess djpeg;
    const Clock::time_point start = Clock::now();
    djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-scale"), QStringLiteral("1/8"), QStringLiteral("-outfile"),
                                          QStringLiteral("/dev/null"), photo});
    if (!djpeg.waitForFinished(60000) || djpeg.exitCode() != 0) return 0;
    if (i > 0) times.push_back(Milliseconds(Clock::now() - start));  // the first warms the caches
  }
  medianMs = Median(times);
  return UsableCores() * 1000.0 / medianMs;
}

double SecondLargest(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.size() > 1 ? values[values.size() - 2] : 0;
}

// A 12-megapixel photo-like JPEG: smooth colour bands with fine noise.
QByteArray TwelveMegapixelJpeg() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  QRandomGenerator random(12);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int noise = static_cast<int>(random.bounded(24));
      line[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, ((x + y) / 28 + noise) % 256);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.write(image);
  return bytes;
}

void Throughput(const Options& options, const QString& root) {
  const QString photos = root + QStringLiteral("/photos");
  QDir().mkpath(photos);
  const QByteArray jpeg = TwelveMegapixelJpeg();
  QStringList paths;
  for (int i = 0; i < options.Photos; ++i) {
    QFile file(photos + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    file.open(QIODevice::WriteOnly);
    file.write(jpeg);
    paths << file.fileName();
  }
  // The photos are on disk before the import starts, as a user's are.
  ::sync();
  double djpegMs = 0;
  const double limit = DecodeLimit(paths.first(), 15, djpegMs);
  Program program(root);
  Settings.MaxThreads = options.Threads;
  Settings.FastSchedule = options.Fast;
  // The timer starts with the connection; the import is timed from the queue on.
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  // Data > Add folder, the user choosing the folder and saying Yes to both questions.
  ScriptedDialogs& dialogs = ScriptedDialogs::Install();
  dialogs.PlanFolder(photos);
  dialogs.PlanAnswer(MessageAnswer::Yes);
  dialogs.PlanAnswer(MessageAnswer::Yes);
  const Clock::time_point added = Clock::now();
  AddFolderCommand(Library());
  std::printf("add folder: %d photos found and queued in %.0f ms\n", Library().Counts().PendingCount,
              Milliseconds(Clock::now() - added));

  // Each tick timed whole and in its two halves, as the timer runs them.
  std::vector<double> ticks;
  std::vector<double> starts;
  ImportHooks& hooks = Windows().Import;
  hooks.SchedulerTick = [&ticks, &starts] {
    const Clock::time_point start = Clock::now();
    Scheduler().StartNextHelper();
    const Clock::time_point started = Clock::now();
    Scheduler().PollHelpers();
    starts.push_back(Milliseconds(started - start));
    ticks.push_back(Milliseconds(Clock::now() - start));
  };
  const Clock::time_point start = Clock::now();
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, true);
  // Sleeps between events as the program's own event loop does (the timer wakes
  // it at least every tick): a loop that polls would take a core from Helper.
  while (Library().Counts().PendingCount > 0 || !Scheduler().Running().empty()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  const double seconds = Milliseconds(Clock::now() - start) / 1000;
  hooks.SchedulerTick = [] { Scheduler().Tick(); };
  const double rate = options.Photos / seconds;
  std::printf("throughput: %d photos of 12 MP (%.1f MB each), MaxThreads %d, %s: %.1f s, %.2f images/s%s\n",
              options.Photos, static_cast<double>(jpeg.size()) / 1e6, options.Threads,
              options.Fast != 0 ? "fast schedule" : "one start per tick", seconds, rate,
              options.Fast != 0 ? "" : " (ceiling 5)");
  std::printf(
      "  decode limit: %d usable cores / median djpeg -scale 1/8 %.1f ms = %.1f images/s; import reached %.2f of it\n",
      UsableCores(), djpegMs, limit, limit > 0 ? rate / limit : 0.0);
  const auto longest = std::max_element(ticks.begin(), ticks.end());
  const std::size_t at = static_cast<std::size_t>(longest - ticks.begin());
  const double programPeak = StatusMegabytes("VmHWM");
  std::printf("  peak resident memory of the program: %.0f MB; of one Helper on one of the photos: %.1f MB\n",
              programPeak, HelperPeakMegabytes(paths.first(), root));
  std::printf(
      "  timer ticks: %zu, median %.2f ms, longest %.2f ms (tick %zu: start %.2f ms, collect %.2f ms), second longest "
      "%.2f ms, over 50 ms %lld; failed rows %d\n",
      ticks.size(), Median(ticks), *longest, at + 1, starts[at], *longest - starts[at], SecondLargest(ticks),
      static_cast<long long>(std::count_if(ticks.begin(), ticks.end(), [](double ms) { return ms > 50; })),
      Library().Counts().FailedCount);
  const std::vector<double>& ends = static_cast<TimedApplication*>(qApp)->endPasses;
  if (!ends.empty()) {
    std::printf(
        "  end passes (a Helper collected as it ends, its place filled): %zu, median %.2f ms, longest %.2f ms\n",
        ends.size(), Median(ends), *std::max_element(ends.begin(), ends.end()));
  }
}

// root/dNNN/eNN/ with files.jpg spread evenly, a tenth of them of another type.
void MakeTree(const QString& root, int files) {
  const int perFolder = 500;
  for (int i = 0; i < files; ++i) {
    const QString folder = QStringLiteral("%1/d%2/e%3").arg(root).arg(i / (perFolder * 10)).arg(i / perFolder % 10);
    if (i % perFolder == 0) QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/file%1.%2").arg(i).arg(i % 10 == 0 ? "txt" : "jpg"));
    file.open(QIODevice::WriteOnly);
  }
}

void Scan(const Options& options, const QString& root) {
  const QString tree = root + QStringLiteral("/tree");
  MakeTree(tree, options.ScanFiles);
  std::vector<double> scans;
  std::vector<double> queues;
  std::vector<double> finds;
  qsizetype found = 0;
  for (int run = 0; run < options.Runs; ++run) {
    const QString folder = root + QStringLiteral("/scan%1").arg(run);
    QDir().mkpath(folder);
    Program program(folder);
    Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
    QStringList results;
    Clock::time_point start = Clock::now();
    CollectImageFiles(tree, QStringLiteral("*.jpg;*.jpeg;*.png;"), true, results);
    scans.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    QueueFiles(Library(), results);
    Windows().MainWindow.RefreshQueueCounts();
    queues.push_back(Milliseconds(Clock::now() - start));
    found = results.size();

    QProcess find;
    start = Clock::now();
    find.start(QStringLiteral("find"),
               {tree, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-name"), QStringLiteral("*.jpg")});
    find.waitForFinished(-1);
    find.readAllStandardOutput();
    finds.push_back(Milliseconds(Clock::now() - start));
  }
  std::printf(
      "scan: %d files, %lld images, %d runs: walk median %.0f ms, queueing median %.0f ms, "
      "find(1) median %.0f ms, walk/find %.2f\n",
      options.ScanFiles, static_cast<long long>(found), options.Runs, Median(scans), Median(queues), Median(finds),
      Median(scans) / Median(finds));
}

void Tick(const Options& options, const QString& root) {
  Program program(root);
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  SqlDatabase& library = *Library().Database();
  QStringList paths;
  paths.reserve(options.QueueRows);
  for (int i = 0; i < options.QueueRows; ++i) {
    paths << QStringLiteral("/photos/%1/IMG_%2.jpg").arg(i / 1000).arg(i);
  }
  QueueAddFiles(library, paths, kQueueWaiting, true);
  paths.clear();
  // A stand-in that ends at once and writes nothing: each image fails, the
  // full road of a tick all the same.
  AppState.HelperPath = QStringLiteral("/bin/true");
  Settings.MaxThreads = options.Threads;
  Settings.FastSchedule = options.Fast;
  std::vector<double> ticks;
  for (int i = 0; i < 200; ++i) {
    const Clock::time_point start = Clock::now();
    Scheduler().Tick();
    Windows().MainWindow.RefreshQueueCounts();
    ticks.push_back(Milliseconds(Clock::now() - start));
    QThread::msleep(5);
    // The window's event loop between ticks, as the program runs it.
    QCoreApplication::processEvents();
  }
  std::printf("tick: %d waiting rows, MaxThreads %d%s, %zu ticks: median %.2f ms, longest %.2f ms (failed so far %d)\n",
              options.QueueRows, options.Threads, options.Fast != 0 ? ", fast schedule" : "", ticks.size(),
              Median(ticks), *std::max_element(ticks.begin(), ticks.end()), Library().Counts().FailedCount);
}

// How evenly QueueTakeNext spreads over 1,000 waiting rows, once with
// consecutive ids and once after every fourth row of the first half has left.
void Uniformity(const QString& root) {
  Program program(root);
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  SqlDatabase& library = *Library().Database();
  QStringList paths;
  for (int i = 0; i < 1000; ++i) paths << QStringLiteral("/u/%1.jpg").arg(i);
  QueueAddFiles(library, paths, kQueueWaiting, true);
  for (const bool gaps : {false, true}) {
    if (gaps) library.Execute(QStringLiteral("DELETE FROM Queue WHERE ID % 4 = 0 AND ID <= 500"));
    std::map<std::int32_t, int> counts;
    const int takes = 20000;
    for (int i = 0; i < takes; ++i) {
      QString path;
      std::int32_t id = 0;
      QueueTakeNext(library, QStringLiteral("bench"), path, id);
      ++counts[id];
      QueueSetStatus(library, id, kQueueWaiting);
    }
    int lowest = takes;
    int highest = 0;
    double chi = 0;
    const double expected = static_cast<double>(takes) / static_cast<double>(counts.size());
    for (const auto& [id, count] : counts) {
      lowest = std::min(lowest, count);
      highest = std::max(highest, count);
      chi += (count - expected) * (count - expected) / expected;
    }
    std::printf(
        "take spread over %zu rows%s: %d takes, fewest %d, most %d (expected %.0f), chi-square %.0f "
        "on %zu degrees of freedom\n",
        counts.size(), gaps ? " with gaps" : "", takes, lowest, highest, expected, chi, counts.size() - 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir root;
  UsePrivateHome(root.path());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TimedApplication application(argc, argv);
  const Options options = ParseOptions(QCoreApplication::arguments());
  WireMainWindow(Library());
  wiredScheduler = &WireImport(Library());
  if (!InitApplication()) {
    std::fprintf(stderr, "start-up failed\n");
    return 1;
  }
  const auto part = [&](const char* name, void (*run)(const Options&, const QString&)) {
    if (options.Skip.contains(QLatin1String(name))) return;
    const QString folder = root.path() + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(folder);
    run(options, folder);
  };
  part("throughput", Throughput);
  part("scan", Scan);
  part("tick", Tick);
  if (!options.Skip.contains(QLatin1String("tick"))) {
    QDir().mkpath(root.path() + QStringLiteral("/spread"));
    Uniformity(root.path() + QStringLiteral("/spread"));
  }
  return 0;
}
