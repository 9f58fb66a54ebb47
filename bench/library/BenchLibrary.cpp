// Timings of the library records on generated libraries:
//   queueing   one QueueAddFiles call over many new paths
//   file list  OpenFileIdList over the whole library, read to its end
//   file row   GetFileRow of random files
// Usage: bench_library [--runs N] [--queue-paths N] [--library-files N]
//                      [--list-files N] [--rows N] [--dir FOLDER] [--keep]
// A --list-files of 0 leaves the large library out.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include "BenchFigures.h"
#include "LibraryBuilder.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"

namespace {

using namespace benchfigures;

// The defaults hold for each option that is not given. Runs and Rows must be at least 1, since
// medians and extremes are taken from the collected times.
struct Options {
  int Runs = 5;
  int QueuePaths = 100000;
  int LibraryFiles = 100000;
  int ListFiles = 1000000;
  int Rows = 5000;
  QString Dir;
  bool Keep = false;
};

Options ParseOptions(const QStringList& arguments) {
  Options options;
  // Moves on one argument at a time, because --keep stands alone while the other options take a
  // value.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& name = arguments[i];
    // A name at the very end gets an empty value, which toInt turns into 0: a closing --list-files
    // therefore leaves the large library out.
    const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
    if (name == QLatin1String("--keep")) {
      options.Keep = true;
      continue;
    }
    if (name == QLatin1String("--dir")) {
      options.Dir = value;
    } else if (name == QLatin1String("--runs")) {
      options.Runs = value.toInt();
    } else if (name == QLatin1String("--queue-paths")) {
      options.QueuePaths = value.toInt();
    } else if (name == QLatin1String("--library-files")) {
      options.LibraryFiles = value.toInt();
    } else if (name == QLatin1String("--list-files")) {
      options.ListFiles = value.toInt();
    } else if (name == QLatin1String("--rows")) {
      options.Rows = value.toInt();
    } else {
      std::fprintf(stderr, "unknown option %s\n", qPrintable(name));
      std::exit(2);
    }
    // Steps over the value just used, so that it is not taken for a name.
    ++i;
  }
  return options;
}

// Sorts its own copy, so the caller's order stays. The index is cut down to a whole number: for
// 5000 values, 0.9 * 4999 = 4499.1 picks index 4499. The list must not be empty.
double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

double Timed(const std::function<void()>& action) {
  const auto start = Clock::now();
  action();
  return Milliseconds(Clock::now() - start);
}

// Wall and processor time of one run, in milliseconds.
struct RunTime {
  double Wall = 0;
  double Cpu = 0;
};

// std::clock counts the processor time of the whole process, so work on several threads can make
// Cpu larger than Wall. With 1,000,000 clocks a second, a difference of 250,000 gives 250 ms.
RunTime TimedRun(const std::function<void()>& action) {
  const std::clock_t cpuStart = std::clock();
  const double wall = Timed(action);
  return {wall, 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// Wall and processor times are ranked separately, so the two medians may come from different runs.
// There must be at least one run.
void PrintRuns(const QString& what, const std::vector<RunTime>& runs, const char* goal) {
  std::vector<double> wall;
  std::vector<double> cpu;
  for (const RunTime& run : runs) {
    wall.push_back(run.Wall);
    cpu.push_back(run.Cpu);
  }
  std::printf("%s\n    median %.1f ms wall, %.1f ms cpu (wall min %.1f, max %.1f; %zu runs; goal %s)\n",
              qPrintable(what), Median(wall), Median(cpu), *std::min_element(wall.begin(), wall.end()),
              *std::max_element(wall.begin(), wall.end()), runs.size(), goal);
}

const QString kLibraryKey = QStringLiteral("benchmark key");

// Timed takes an action without a result, so the library comes out through the captured pointer.
std::unique_ptr<SqlDatabase> Build(const QString& path, const LibraryShape& shape) {
  std::unique_ptr<SqlDatabase> library;
  const double ms = Timed([&] { library = BuildLibrary(path, kLibraryKey, shape); });
  std::printf("built library of %d files (%d folders, %d cameras, %d albums) in %.1f s\n", shape.Files, shape.Folders,
              shape.Cameras, shape.Albums, ms / 1000);
  return library;
}

void BenchQueue(SqlDatabase& db, const Options& options, const LibraryShape& shape) {
  QStringList paths;
  for (int i = 0; i < options.QueuePaths; ++i) {
    // Spreads the paths evenly over the generated folders: with 50,000 paths and 100,000 files,
    // path 3 gets slot 6. The product needs 64 bits, as 100,000 * 100,000 does not fit an int.
    const int slot = static_cast<int>(static_cast<qint64>(i) * shape.Files / options.QueuePaths);
    // NEW_ sets these names apart from the IMG_ names of the generated files, so each path is new
    // to the library.
    paths << GeneratedFolder(shape, slot) + QStringLiteral("NEW_%1.JPG").arg(i, 7, 10, QLatin1Char('0'));
  }
  std::vector<RunTime> runs;
  for (int run = 0; run < options.Runs; ++run) {
    // Emptied outside the timing; rows left from the run before would also upset the count below.
    db.Execute(QStringLiteral("DELETE FROM Queue"));
    bool added = false;
    runs.push_back(TimedRun([&] { added = QueueAddFiles(db, paths, kQueueWaiting, true, [](int) {}); }));
    if (!added || CountQueuePending(db) != options.QueuePaths) {
      std::fprintf(stderr, "queueing failed\n");
      std::exit(1);
    }
  }
  PrintRuns(QStringLiteral("QueueAddFiles, %1 paths in %2 folders").arg(options.QueuePaths).arg(shape.Folders), runs,
            "< 3000 ms for 100,000");
}

void BenchFileRow(SqlDatabase& db, const Options& options, const LibraryShape& shape) {
  // The fixed seed picks the same files each time the program runs, which keeps results
  // comparable.
  QRandomGenerator generator(3);
  std::vector<double> calls;
  for (int i = 0; i < options.Rows; ++i) {
    // bounded gives 0 to Files - 1; adding 1 turns that into the IDs 1 to Files that InsertFiles
    // assigns.
    const auto id = static_cast<std::int32_t>(generator.bounded(shape.Files)) + 1;
    std::shared_ptr<clsRowFile> row;
    calls.push_back(Timed([&] { row = GetFileRow(db, id); }));
    // The size check shows that the timed call brought the thumbnail along with the row.
    if (!row || row->Thumb().size() != shape.ThumbBytes) {
      std::fprintf(stderr, "GetFileRow failed for %d\n", id);
      std::exit(1);
    }
  }
  std::printf(
      "GetFileRow, library of %d files\n    median %.4f ms wall (p90 %.4f, p99 %.4f; %zu calls; goal < 0.5 ms)\n",
      shape.Files, Median(calls), Percentile(calls, 0.9), Percentile(calls, 0.99), calls.size());
}

void PrintPlan(SqlDatabase& db, const QString& sql) {
  std::printf("plan of: %s\n", qPrintable(sql));
  // With this prefix SQLite describes how it would run the query instead of running it; the
  // readable text of each step is in the last column.
  SqlStatement plan = db.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
  while (plan.Step()) {
    std::printf("  %s\n", qPrintable(plan.ColumnText(plan.ColumnCount() - 1)));
  }
}

void BenchFileList(SqlDatabase& db, const Options& options, const QString& sortField, std::int32_t albumId) {
  std::vector<RunTime> runs;
  qint64 rows = 0;
  QString sql;
  for (int run = 0; run < options.Runs; ++run) {
    rows = 0;
    runs.push_back(TimedRun([&] {
      auto list = OpenFileIdList(db, sortField, albumId);
      if (!list) {
        std::fprintf(stderr, "OpenFileIdList failed\n");
        std::exit(1);
      }
      // The list is gone once the timed action returns, so its SQL is kept for the plan, which is
      // printed outside the timing.
      sql = list->Sql();
      double sum = 0;
      for (; list->HasRow(); list->Step()) {
        sum += list->ColumnInt(0) + list->ColumnDouble(1);
        ++rows;
      }
      // Testing the sum keeps the column reads from being dropped as unused work; a list without
      // rows leaves it at 0 and ends the program.
      if (sum == 0) {
        std::exit(1);
      }
    }));
  }
  PrintPlan(db, sql);
  PrintRuns(
      QStringLiteral("OpenFileIdList %1, album %2, read to the end: %3 rows").arg(sortField).arg(albumId).arg(rows),
      runs, albumId > 0 ? "< 300 ms for 100,000 members" : "< 500 ms for 1,000,000");
}

// Deleting single files: the cascade to AlbumFiles seeks the file's
// memberships by index instead of scanning every membership.
void BenchDeleteFile(SqlDatabase& db, const Options& options, const LibraryShape& shape) {
  QRandomGenerator generator(5);
  std::vector<double> calls;
  for (int i = 0; i < options.Rows; ++i) {
    const auto id = static_cast<std::int32_t>(generator.bounded(shape.Files)) + 1;
    bool deleted = false;
    calls.push_back(Timed([&] { deleted = DeleteFileRecord(db, id); }));
    if (!deleted) {
      std::fprintf(stderr, "DeleteFileRecord failed for %d\n", id);
      std::exit(1);
    }
  }
  std::printf(
      "DeleteFileRecord, library of %d files\n    median %.3f ms wall (p90 %.3f, max %.3f; %zu calls; goal < 5 ms)\n",
      shape.Files, Median(calls), Percentile(calls, 0.9), *std::max_element(calls.begin(), calls.end()), calls.size());
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  // Parsed before the application object exists, because UsePrivateHome needs the folder and has
  // to run first.
  const Options options = ParseOptions(arguments);
  // Declared ahead of the libraries, so it is destroyed after they close and can then remove their
  // files.
  QTemporaryDir scratch;
  const QString base = options.Dir.isEmpty() ? scratch.path() : options.Dir;
  scratch.setAutoRemove(!options.Keep);
  UsePrivateHome(base);
  QCoreApplication application(argc, argv);
  LoadConstTable();
  LoadTextTable(1);

  LibraryShape shape;
  shape.Files = options.LibraryFiles;
  {
    // The enclosing block closes this library before the large one is built.
    const auto records = Build(QDir(base).filePath(QStringLiteral("records.mdb")), shape);
    BenchQueue(*records, options, shape);
    BenchFileRow(*records, options, shape);
  }

  if (options.ListFiles <= 0) {
    return 0;
  }
  LibraryShape large;
  large.Files = options.ListFiles;
  large.Folders = 3000;
  large.FilesPerAlbum = 100000;
  const auto list = Build(QDir(base).filePath(QStringLiteral("list.mdb")), large);
  // Album 0 asks for the whole library, album 1 for the members of that album.
  BenchFileList(*list, options, QStringLiteral("dateAdded"), 0);
  BenchFileList(*list, options, QStringLiteral("dateTaken"), 0);
  BenchFileList(*list, options, QStringLiteral("dateTaken"), 1);
  // Runs last, because it removes files that the list timings read.
  BenchDeleteFile(*list, options, large);
  return 0;
}
