// Timings of the thumbnail browser over a generated library:
//   open      the all-files browser: its first page painted, and every file
//             read; the same for a small library side by side; the process's
//             resident memory afterwards
//   album     an album browser over many members of that library
//   paging    Page Down through thumbnails already in the image cache
//   fast      library reads while the grid scrolls fast (there should be none)
//   sort      the all-files browser ordered by each key, with the repaint
//   filter    the all-files browser narrowed by each single criterion, with
//             the repaint, and the filter cleared again
//   timeline  the timeline panel filled for the all-files browser
// Usage: bench_browse [--files N] [--small-files N] [--album-files N] [--runs N]
//                     [--dir FOLDER]
// The library is built once in FOLDER (kept there; by default a temporary
// folder) and reused when it exists.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "BenchFigures.h"
#include "LibraryBuilder.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/ThumbnailListView.h"
#include "browse/TimelinePanel.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/FileMonths.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "mainwindow/MainWindowWiring.h"
#include "mainwindow/frmMainMDI.h"

namespace {

using namespace benchfigures;

struct Options {
  int Files = 1000000;
  int AlbumFiles = 100000;
  int SmallFiles = 20000;
  int Runs = 5;
  QString Dir;
};

Options ParseOptions(const QStringList& arguments) {
  Options options;
  ReadOptions(arguments,
              {{QStringLiteral("--files"), &options.Files},
               {QStringLiteral("--small-files"), &options.SmallFiles},
               {QStringLiteral("--album-files"), &options.AlbumFiles},
               {QStringLiteral("--runs"), &options.Runs}},
              {{QStringLiteral("--dir"), &options.Dir}});
  return options;
}

// Opens the album's browser and paints it; the time taken.
double OpenBrowser(std::int32_t albumId) {
  const Clock::time_point start = Clock::now();
  ShowAlbumBrowser(Library(), albumId);
  frmFiles* browser = FindAlbumBrowser(albumId);
  browser->ListView()->viewport()->repaint();
  return Milliseconds(Clock::now() - start);
}

// Presses Page Down in the grid and paints the new page; the time taken.
double PageDown(frmFiles* browser) {
  const Clock::time_point start = Clock::now();
  QTest::keyClick(browser->ListView(), Qt::Key_PageDown);
  browser->ListView()->viewport()->repaint();
  return Milliseconds(Clock::now() - start);
}

struct RunFigures {
  double Open = 0;
  double Complete = 0;
  double Resident = 0;
  double Album = 0;
  double Page = 0;
  int FastReads = 0;
  // Time of each sort, filter and timeline step, by its name.
  std::map<std::string, double> Steps;
};

// Waits until the browser has read every file; the time since start.
double Completed(frmFiles* browser, Clock::time_point start) {
  while (browser->Loading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return Milliseconds(Clock::now() - start);
}

// Runs the step and paints the grid; the time taken.
double Timed(frmFiles* browser, const std::function<void()>& step) {
  const Clock::time_point start = Clock::now();
  step();
  browser->ListView()->viewport()->repaint();
  return Milliseconds(Clock::now() - start);
}

FileFilter FilterOf(const std::function<void(FileFilter&)>& set) {
  FileFilter filter;
  set(filter);
  return filter;
}

// The orders and single criteria timed, in the order they run.
const std::vector<std::pair<std::string, BrowseOrder>>& TimedOrders() {
  static const std::vector<std::pair<std::string, BrowseOrder>> orders = {
      {"sort by date added", {FileSortKey::DateAdded, true}},
      {"sort by name", {FileSortKey::Name, true}},
      {"sort by size, descending", {FileSortKey::Size, false}},
      {"sort by date taken, descending", {FileSortKey::DateTaken, false}},
      {"sort by date taken (default)", {FileSortKey::DateTaken, true}},
  };
  return orders;
}

const std::vector<std::pair<std::string, FileFilter>>& TimedFilters() {
  static const std::vector<std::pair<std::string, FileFilter>> filters = {
      {"filter: text in a name (100 files)", FilterOf([](FileFilter& f) { f.Text = QStringLiteral("IMG_00042"); })},
      {"filter: text in a folder (10%)", FilterOf([](FileFilter& f) { f.Text = QStringLiteral("/2019/"); })},
      {"filter: camera", FilterOf([](FileFilter& f) { f.CameraId = 1; })},
      {"filter: taken in 2019", FilterOf([](FileFilter& f) {
         f.TakenFrom = MonthStartOleDate(2019, 1);
         f.TakenBefore = MonthStartOleDate(2020, 1);
       })},
      {"filter: has a position (86%)", FilterOf([](FileFilter& f) { f.HasPosition = true; })},
      {"filter: format PNG", FilterOf([](FileFilter& f) { f.Format = kFormatPng; })},
  };
  return filters;
}

void TimeFindSteps(frmFiles* all, RunFigures& figures) {
  for (const auto& [name, order] : TimedOrders()) {
    figures.Steps[name] = Timed(all, [all, order = order] { all->SetOrder(order); });
  }
  for (const auto& [name, filter] : TimedFilters()) {
    figures.Steps[name] = Timed(all, [all, filter = filter] { all->SetFilter(filter); });
    figures.Steps["filter cleared"] = Timed(all, [all] { all->SetFilter(FileFilter()); });
  }
  figures.Steps["timeline filled"] = Timed(all, [] { ShowTimeline(true); });
  ShowTimeline(false);
  // A reload in another order than date taken shows its first page at once too.
  all->SetOrder({FileSortKey::Name, true});
  const Clock::time_point start = Clock::now();
  figures.Steps["name order: first page painted"] = Timed(all, [all] { all->RefreshData(); });
  figures.Steps["name order: every file read"] = Completed(all, start);
  all->SetOrder({});
}

RunFigures Run(const QString& library, std::int32_t albumId) {
  RunFigures figures;
  InitGlobals();
  Library().OpenWorkspace();
  Settings.DatabaseFile = library;
  Settings.ImageCacheSize = 400;
  Windows().ImageCache.Create(Settings.ImageCacheSize);
  frmMainMDI window(Library());
  window.resize(1280, 900);
  window.show();
  if (!ConnectDatabase()) {
    std::fprintf(stderr, "the library could not be opened\n");
    std::exit(1);
  }
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  CloseAllBrowsers();
  QCoreApplication::processEvents();

  const Clock::time_point opened = Clock::now();
  figures.Open = OpenBrowser(0);
  frmFiles* all = FindAlbumBrowser(0);
  figures.Complete = Completed(all, opened);
  figures.Resident = StatusMegabytes("VmRSS");

  // Fill the cache with the first pages, then page through them again.
  const int pages = 8;
  for (int i = 0; i < pages; ++i) PageDown(all);
  QTest::qWait(150);
  QTest::keyClick(all->ListView(), Qt::Key_Home);
  all->ListView()->viewport()->repaint();
  QTest::qWait(150);
  std::vector<double> paging;
  for (int i = 0; i < pages; ++i) paging.push_back(PageDown(all));
  figures.Page = Median(paging);

  // Far beyond the cached pages, quickly: every read would be a library read.
  int reads = 0;
  Library().Database()->SetStatementTrace([&reads](const QString&) { ++reads; });
  for (int i = 0; i < 40; ++i) PageDown(all);
  figures.FastReads = reads;
  Library().Database()->SetStatementTrace({});
  QTest::qWait(150);

  TimeFindSteps(all, figures);

  figures.Album = OpenBrowser(albumId);
  CloseAllBrowsers();
  DisconnectDatabase();
  return figures;
}

// The generated library of that many files in the folder, built when missing.
QString EnsureLibrary(const QString& folder, int files, int albumFiles) {
  const QString library = folder + QStringLiteral("/Browse%1.mdb").arg(files);
  if (QFile::exists(library)) return library;
  LibraryShape shape;
  shape.Files = files;
  shape.Folders = 1000;
  shape.Albums = 1;
  shape.FilesPerAlbum = albumFiles;
  const Clock::time_point start = Clock::now();
  BuildLibrary(library, Settings.DatabasePassword, shape);
  std::printf("built a library of %d files in %.0f s\n", files, Milliseconds(Clock::now() - start) / 1000);
  return library;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir temporary;
  UsePrivateHome(temporary.path());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const Options options = ParseOptions(QCoreApplication::arguments());
  WireMainWindow(Library());
  WireBrowse(Library());
  if (!InitApplication()) {
    std::fprintf(stderr, "start-up failed\n");
    return 1;
  }
  const QString folder = options.Dir.isEmpty() ? temporary.path() : options.Dir;
  const QString library = EnsureLibrary(folder, options.Files, options.AlbumFiles);
  const QString small = EnsureLibrary(folder, options.SmallFiles, std::min(options.AlbumFiles, options.SmallFiles / 2));
  std::vector<double> opens, completes, smallOpens, smallCompletes, residents, albums, pages;
  std::map<std::string, std::vector<double>> steps;
  int fastReads = 0;
  for (int run = 0; run < options.Runs; ++run) {
    // The two libraries side by side in each run, the small one first.
    const RunFigures smallFigures = Run(small, 1);
    smallOpens.push_back(smallFigures.Open);
    smallCompletes.push_back(smallFigures.Complete);
    const RunFigures figures = Run(library, 1);
    opens.push_back(figures.Open);
    completes.push_back(figures.Complete);
    residents.push_back(figures.Resident);
    albums.push_back(figures.Album);
    pages.push_back(figures.Page);
    fastReads += figures.FastReads;
    for (const auto& [name, time] : figures.Steps) steps[name].push_back(time);
  }
  std::printf(
      "all-files browser, first page painted: %d files median %.0f ms (max %.0f), %d files median %.0f ms "
      "(max %.0f); difference %.0f ms (goal: at most 200 ms)\n",
      options.Files, Median(opens), *std::max_element(opens.begin(), opens.end()), options.SmallFiles,
      Median(smallOpens), *std::max_element(smallOpens.begin(), smallOpens.end()), Median(opens) - Median(smallOpens));
  std::printf("all-files browser, every file read: %d files median %.0f ms, %d files median %.0f ms\n", options.Files,
              Median(completes), options.SmallFiles, Median(smallCompletes));
  std::printf("all-files browser over %d files: resident %.0f MB (max %.0f)\n", options.Files, Median(residents),
              *std::max_element(residents.begin(), residents.end()));
  std::printf("album browser over %d members: open median %.0f ms (max %.0f)\n", options.AlbumFiles, Median(albums),
              *std::max_element(albums.begin(), albums.end()));
  std::printf("page down through cached thumbnails: median %.2f ms per page\n", Median(pages));
  std::printf("library reads during fast scrolling over %d runs: %d\n", options.Runs, fastReads);
  std::printf("the all-files browser over %d files (median ms, max; goal under 500 ms each):\n", options.Files);
  std::vector<std::string> names;
  for (const auto& [name, order] : TimedOrders()) names.push_back(name);
  for (const auto& [name, filter] : TimedFilters()) names.push_back(name);
  names.insert(names.end(),
               {"filter cleared", "timeline filled", "name order: first page painted", "name order: every file read"});
  for (const std::string& name : names) {
    const std::vector<double>& times = steps[name];
    std::printf("  %-36s %6.0f %6.0f\n", name.c_str(), Median(times), *std::max_element(times.begin(), times.end()));
  }
  return 0;
}
