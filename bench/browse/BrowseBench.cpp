// Timings of the thumbnail browser over a generated library:
//   open      the all-files browser (read, sort, count, first paint) and the
//             process's resident memory afterwards
//   album     an album browser over many members of that library
//   paging    Page Down through thumbnails already in the image cache
//   fast      library reads while the grid scrolls fast (there should be none)
// Usage: bench_browse [--files N] [--album-files N] [--runs N] [--dir FOLDER]
// The library is built once in FOLDER (kept there; by default a temporary
// folder) and reused when it exists.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "BenchFigures.h"
#include "LibraryBuilder.h"
#include "app/LibraryConnection.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseRoutines.h"
#include "browse/BrowserWindows.h"
#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/SqlEngine.h"
#include "mainwindow/MainWindowRoutines.h"
#include "mainwindow/frmMainMDI.h"

namespace {

using namespace benchfigures;

struct Options {
  int Files = 1000000;
  int AlbumFiles = 100000;
  int Runs = 5;
  QString Dir;
};

Options ParseOptions(const QStringList& arguments) {
  Options options;
  ReadOptions(arguments,
              {{QStringLiteral("--files"), &options.Files},
               {QStringLiteral("--album-files"), &options.AlbumFiles},
               {QStringLiteral("--runs"), &options.Runs}},
              {{QStringLiteral("--dir"), &options.Dir}});
  return options;
}

// Opens the album's browser and paints it; the time taken.
double OpenBrowser(std::int32_t albumId) {
  const Clock::time_point start = Clock::now();
  ShowAlbumBrowser(albumId);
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
  double Resident = 0;
  double Album = 0;
  double Page = 0;
  int FastReads = 0;
};

RunFigures Run(const QString& library, std::int32_t albumId) {
  RunFigures figures;
  InitGlobals();
  OpenWorkspace();
  Settings.DatabaseFile = library;
  Settings.ImageCacheSize = 400;
  Windows().ImageCache.Create(Settings.ImageCacheSize);
  frmMainMDI window;
  window.resize(1280, 900);
  window.show();
  if (!ConnectDatabase()) {
    std::fprintf(stderr, "the library could not be opened\n");
    std::exit(1);
  }
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  CloseAllBrowsers();
  QCoreApplication::processEvents();

  figures.Open = OpenBrowser(0);
  figures.Resident = StatusMegabytes("VmRSS");
  frmFiles* all = FindAlbumBrowser(0);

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
  AppState.Database->SetStatementTrace([&reads](const QString&) { ++reads; });
  for (int i = 0; i < 40; ++i) PageDown(all);
  figures.FastReads = reads;
  AppState.Database->SetStatementTrace({});
  QTest::qWait(150);

  figures.Album = OpenBrowser(albumId);
  CloseAllBrowsers();
  DisconnectDatabase();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir temporary;
  UsePrivateHome(temporary.path());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const Options options = ParseOptions(QCoreApplication::arguments());
  InstallMainWindowRoutines();
  InstallBrowseRoutines();
  if (!InitApplication()) {
    std::fprintf(stderr, "start-up failed\n");
    return 1;
  }
  const QString folder = options.Dir.isEmpty() ? temporary.path() : options.Dir;
  const QString library = folder + QStringLiteral("/Browse%1.mdb").arg(options.Files);
  if (!QFile::exists(library)) {
    LibraryShape shape;
    shape.Files = options.Files;
    shape.Folders = 1000;
    shape.Albums = 1;
    shape.FilesPerAlbum = options.AlbumFiles;
    const Clock::time_point start = Clock::now();
    BuildLibrary(library, Settings.DatabasePassword, shape);
    std::printf("built a library of %d files in %.0f s\n", options.Files, Milliseconds(Clock::now() - start) / 1000);
  }
  std::vector<double> opens, residents, albums, pages;
  int fastReads = 0;
  for (int run = 0; run < options.Runs; ++run) {
    const RunFigures figures = Run(library, 1);
    opens.push_back(figures.Open);
    residents.push_back(figures.Resident);
    albums.push_back(figures.Album);
    pages.push_back(figures.Page);
    fastReads += figures.FastReads;
  }
  std::printf("all-files browser over %d files: open median %.0f ms (max %.0f), resident %.0f MB (max %.0f)\n",
              options.Files, Median(opens), *std::max_element(opens.begin(), opens.end()), Median(residents),
              *std::max_element(residents.begin(), residents.end()));
  std::printf("album browser over %d members: open median %.0f ms (max %.0f)\n", options.AlbumFiles, Median(albums),
              *std::max_element(albums.begin(), albums.end()));
  std::printf("page down through cached thumbnails: median %.2f ms per page\n", Median(pages));
  std::printf("library reads during fast scrolling over %d runs: %d\n", options.Runs, fastReads);
  return 0;
}
