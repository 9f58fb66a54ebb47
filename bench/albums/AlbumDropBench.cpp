// Timing of a drop of many files onto an album's browser over a generated
// library: the whole drop as the window thread runs it (the ids read from the
// drag text, every membership added in one transaction, the album's browser
// reloaded with its new members).
// Usage: bench_albums [--files N] [--dropped N] [--runs N] [--dir FOLDER]
// The library is built once in FOLDER (kept there; by default a temporary
// folder) and reused when it exists.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include "BenchFigures.h"
#include "LibraryBuilder.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/DragText.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/AlbumRecords.h"
#include "database/SqlEngine.h"
#include "mainwindow/MainWindowWiring.h"
#include "mainwindow/frmMainMDI.h"

namespace {

using namespace benchfigures;

struct Options {
  int Files = 1000000;
  int Dropped = 100000;
  int Runs = 5;
  QString Dir;
};

Options ParseOptions(const QStringList& arguments) {
  Options options;
  ReadOptions(arguments,
              {{QStringLiteral("--files"), &options.Files},
               {QStringLiteral("--dropped"), &options.Dropped},
               {QStringLiteral("--runs"), &options.Runs}},
              {{QStringLiteral("--dir"), &options.Dir}});
  return options;
}

// The ids of the drop: spread evenly over the whole library.
std::vector<std::int32_t> DroppedIds(const Options& options) {
  std::vector<std::int32_t> ids;
  const int step = std::max(1, options.Files / options.Dropped);
  for (int id = 1; id <= options.Files && static_cast<int>(ids.size()) < options.Dropped; id += step) ids.push_back(id);
  return ids;
}

// Drops the data on the browser as the pointer of a drag would; the time taken.
double DropOn(frmFiles* browser, QMimeData& data) {
  const QPoint where(20, 20);
  const Clock::time_point start = Clock::now();
  QDragEnterEvent enter(where, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(browser, &enter);
  QDropEvent drop(where, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(browser, &drop);
  return Milliseconds(Clock::now() - start);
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
  const QString library = folder + QStringLiteral("/Drop%1.mdb").arg(options.Files);
  if (!QFile::exists(library)) {
    LibraryShape shape;
    shape.Files = options.Files;
    shape.Folders = 1000;
    shape.Albums = 1;
    shape.FilesPerAlbum = 0;
    // The drop never reads a thumbnail: small ones keep the file small.
    shape.ThumbBytes = 64;
    const Clock::time_point start = Clock::now();
    BuildLibrary(library, Settings.DatabasePassword, shape);
    std::printf("built a library of %d files in %.0f s\n", options.Files, Milliseconds(Clock::now() - start) / 1000);
  }

  InitGlobals();
  Library().OpenWorkspace();
  Settings.DatabaseFile = library;
  Windows().ImageCache.Create(Settings.ImageCacheSize);
  frmMainMDI window(Library());
  window.resize(1280, 900);
  window.show();
  if (!ConnectDatabase()) {
    std::fprintf(stderr, "the library could not be opened\n");
    return 1;
  }
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  constexpr std::int32_t kAlbumId = 1;
  ShowAlbumBrowser(Library(), kAlbumId);
  frmFiles* album = FindAlbumBrowser(kAlbumId);

  const std::vector<std::int32_t> ids = DroppedIds(options);
  QMimeData data;
  SetLibraryDragData(data, MakeDragText(1, ids), library);
  std::vector<double> drops;
  for (int run = 0; run < options.Runs; ++run) {
    Library().Database()->Execute(QStringLiteral("DELETE FROM AlbumFiles"));
    album->RefreshData();
    drops.push_back(DropOn(album, data));
    if (album->TotalImages() != static_cast<int>(ids.size())) {
      std::fprintf(stderr, "the album holds %d files, not %zu\n", album->TotalImages(), ids.size());
      return 1;
    }
  }
  // The library's part alone: the memberships in one transaction.
  // Processor time too: on a busy machine the wall clock measures the others.
  std::vector<double> inserts, processor;
  for (int run = 0; run < options.Runs; ++run) {
    Library().Database()->Execute(QStringLiteral("DELETE FROM AlbumFiles"));
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    AddFilesToAlbum(*Library().Database(), kAlbumId, ids);
    processor.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    inserts.push_back(Milliseconds(Clock::now() - start));
  }
  std::printf("AddFilesToAlbum of %zu files: median %.0f ms (max %.0f), processor time median %.0f ms\n", ids.size(),
              Median(inserts), *std::max_element(inserts.begin(), inserts.end()), Median(processor));
  std::printf("drop of %zu files onto an album over %d files: median %.0f ms (max %.0f) over %d runs\n", ids.size(),
              options.Files, Median(drops), *std::max_element(drops.begin(), drops.end()), options.Runs);
  CloseAllBrowsers();
  DisconnectDatabase();
  return 0;
}
