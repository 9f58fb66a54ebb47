/*
 * Imports real image files through the Helper program and checks the database rows, the failed
 * queue entries and the files left behind. An image gets into the queue through the add-folder
 * command with scripted dialog answers, or directly through Queue; from there either ProcessQueue
 * lets the main window's timer drive the Helpers, or a test calls StartNextHelper and CollectAll
 * itself. Some tests put a shell script in the Helper's place to bring about a hang, a kill or a
 * tight memory cap. What MakeMixedFolder writes and what kStored and kFailed list must stay in
 * step.
 */
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "ImportFixture.h"
#include "ImportImages.h"
#include "TestEnvironment.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "database/FileRecords.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/AddFolder.h"
#include "import/Scheduler.h"
#include "import/clsThread.h"
#include "platform/RunFolder.h"

namespace {

using importimages::ExifJpeg;
using importimages::Picture;

// Days since 30 December 1899 with the time of day as the fraction, the unit DateTaken is compared
// in: noon on 1 January 1900 gives 2.5.
double OleDate(const QDateTime& time) {
  return QDate(1899, 12, 30).daysTo(time.date()) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

double OleDate(const char* exifText) {
  return OleDate(QDateTime::fromString(QLatin1String(exifText), QStringLiteral("yyyy:MM:dd HH:mm:ss")));
}

// What one file's row must hold after the import. Width and height are those of the upright image;
// a latitude of 0 means that all three position columns must be null.
struct Expected {
  const char* path;  // below the root
  int width;
  int height;
  int orientation;
  int format;
  const char* taken;  // EXIF text; null: the file's own time
  const char* make;
  const char* model;
  double lat;  // 0: none
  double lon;
  double alt;
};

const Expected kStored[] = {
    {"exif_gps.jpg", 64, 48, kOrientationLandscape, kFormatJpeg, "2021:07:14 18:05:09", "Canon", "EOS 5D", -33.8568,
     -151.2153, 58},
    {"plain.jpg", 80, 40, kOrientationLandscape, kFormatJpeg, nullptr, "", "", 0, 0, 0},
    {"rotated.jpg", 40, 60, kOrientationPortrait, kFormatJpeg, "2020:01:02 03:04:05", "Nikon", "D750", 0, 0, 0},
    {"picture.png", 30, 50, kOrientationPortrait, kFormatPng, nullptr, "", "", 0, 0, 0},
    {"picture.gif", 40, 40, kOrientationSquare, kFormatGif, nullptr, "", "", 0, 0, 0},
    {"picture.bmp", 50, 20, kOrientationLandscape, kFormatBmp, nullptr, "", "", 0, 0, 0},
    {"picture.tiff", 20, 30, kOrientationPortrait, kFormatTiff, nullptr, "", "", 0, 0, 0},
    {"scan.TIF", 30, 20, kOrientationLandscape, kFormatTiff, nullptr, "", "", 0, 0, 0},
    // JPEG data under a PNG name: the format code follows the name.
    {"mislabelled.png", 32, 32, kOrientationSquare, kFormatPng, nullptr, "", "", 0, 0, 0},
    {"sub/nested.jpg", 48, 64, kOrientationPortrait, kFormatJpeg, nullptr, "", "", 0, 0, 0},
    {"sub/deeper/deep.png", 64, 64, kOrientationSquare, kFormatPng, nullptr, "", "", 0, 0, 0},
    {"sub/series1.jpg", 36, 24, kOrientationLandscape, kFormatJpeg, "2019:05:01 10:00:00", "Canon", "EOS 5D", 0, 0, 0},
    {"sub/series2.jpg", 36, 24, kOrientationLandscape, kFormatJpeg, "2019:05:01 10:00:01", "Canon", "EOS 5D", 0, 0, 0},
    {"sub/series3.jpg", 36, 24, kOrientationLandscape, kFormatJpeg, "2019:05:01 10:00:02", "Canon", "EOS 5D", 0, 0, 0},
    {"sub/series4.jpg", 36, 24, kOrientationLandscape, kFormatJpeg, "2019:05:01 10:00:03", "Canon", "EOS 5D", 0, 0, 0},
};

// Found by the scan and queued, but no image: they end as failed rows.
const char* const kFailed[] = {"empty.jpg", "text.jpg"};

// The mixed folder of the import: the stored and failed files above, and files
// the scan passes over (hidden, of another type, in a dot folder).
QString MakeMixedFolder() {
  const QString root = testenv::MakeDir(QStringLiteral("mixed"));
  // A lambda without a result, since ASSERT_TRUE returns from the function it stands in and
  // MakeMixedFolder has a QString to return.
  const auto write = [&](const char* name, const QByteArray& bytes) {
    ASSERT_TRUE(importimages::Write(root + QLatin1Char('/') + QLatin1String(name), bytes)) << name;
  };
  // The make is written with a trailing blank and expected without it.
  write("exif_gps.jpg", ExifJpeg(64, 48, 1, "2021:07:14 18:05:09", "Canon ", "EOS 5D", 33.8568, 151.2153, 58));
  write("plain.jpg", Picture(80, 40, "jpeg"));
  // Stored sideways: the camera's tag turns it upright.
  write("rotated.jpg", ExifJpeg(60, 40, 6, "2020:01:02 03:04:05", "Nikon", "D750"));
  write("picture.png", Picture(30, 50, "png"));
  write("picture.gif", Picture(40, 40, "gif"));
  write("picture.bmp", Picture(50, 20, "bmp"));
  write("picture.tiff", Picture(20, 30, "tiff"));
  write("scan.TIF", Picture(30, 20, "tiff"));
  write("mislabelled.png", Picture(32, 32, "jpeg"));
  write("empty.jpg", QByteArray());
  write("text.jpg", "This is no picture at all.\n");
  write(".hidden.jpg", Picture(10, 10, "jpeg"));
  write("notes.txt", "notes");
  write("sub/nested.jpg", Picture(48, 64, "jpeg"));
  write("sub/deeper/deep.png", Picture(64, 64, "png"));
  for (int i = 1; i <= 4; ++i) {
    // The shots are one second apart: i = 1 gives 10:00:00 and i = 4 gives 10:00:03, the times
    // listed in kStored. The array has a name because constData() below points into it.
    const QByteArray taken = QStringLiteral("2019:05:01 10:00:0%1").arg(i - 1).toLatin1();
    write(QStringLiteral("sub/series%1.jpg").arg(i).toLatin1().constData(),
          ExifJpeg(36, 24, 1, taken.constData(), "Canon", "EOS 5D"));
  }
  write(".cache/cached.jpg", Picture(10, 10, "jpeg"));
  return root;
}

// Helper's files and links left in the run folder or the temporary folder.
QStringList TemporaryHelperFiles() {
  // QDir::System brings in links whose target is gone, which QDir::Files alone would pass over.
  return QDir(QDir::tempPath()).entryList({QStringLiteral("LS*")}, QDir::Files | QDir::System) +
         QDir(CurrentRunFolder()->Path()).entryList({QStringLiteral("LS*")}, QDir::Files | QDir::System);
}

// A stand-in for a Helper that never finishes, or one that runs under a memory cap.
QString WriteScript(const QString& body) {
  const QString path = testenv::MakeDir(QStringLiteral("script")) + QStringLiteral("/Helper");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
  // Closed before anything runs it: the text must be in the file, and Linux refuses to execute a
  // file that is still open for writing.
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

class ImportEndToEnd : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    AppState.HelperPath = testenv::BinDir() + QStringLiteral("/Helper");
    ASSERT_TRUE(QFileInfo(AppState.HelperPath).isExecutable());
  }

  // Runs the event loop with the processing timer on until the queue has no
  // waiting row and no Helper runs; false after the time-out.
  bool ProcessQueue(int timeoutMs = 120'000) {
    // ImportTest::SetUp turns this timer off, so the timer processes nothing before this call.
    Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, true);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      // Both are asked: Running may be empty between two ticks while rows still wait, and the last
      // Helpers may still run when no row waits any more.
      if (Library().Counts().PendingCount == 0 && Scheduler().Running().empty()) {
        return true;
      }
    }
    return false;
  }

  // Ticks by hand until no Helper runs; false after the time-out.
  bool CollectAll(int timeoutMs = 30'000) {
    QElapsedTimer timer;
    timer.start();
    while (!Scheduler().Running().empty() && timer.elapsed() < timeoutMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Scheduler().PollHelpers();
    }
    return Scheduler().Running().empty();
  }

  QString QueueOne() {
    const QString image = testenv::MakeDir(QStringLiteral("one")) + QStringLiteral("/one.jpg");
    EXPECT_TRUE(importimages::Write(image, Picture(20, 20, "jpeg")));
    Queue({image});
    return image;
  }
};

TEST_F(ImportEndToEnd, AFolderOfMixedImagesEndsAsLibraryFilesAndFailedRows) {
  const QString root = MakeMixedFolder();
  Settings.MaxThreads = 3;
  dialogs_->PlanFolder(root);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  AddFolderCommand(Library());
  // 15 files of kStored and 2 of kFailed; the hidden file, notes.txt and the one in .cache never
  // reach the queue.
  ASSERT_EQ(CountRows(QStringLiteral("Queue")), 17);
  ASSERT_TRUE(ProcessQueue()) << "waiting " << Library().Counts().PendingCount << ", running "
                              << Scheduler().Running().size() << ", failed " << Library().Counts().FailedCount
                              << ", files " << CountRows(QStringLiteral("Files"));

  QStringList failed;
  for (const char* name : kFailed) failed << root + QLatin1Char('/') + QLatin1String(name);
  EXPECT_EQ(QueuedPaths(kQueueFailed), failed);
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 2);
  EXPECT_EQ(CountRows(QStringLiteral("Files")), static_cast<std::int64_t>(std::size(kStored)));
  EXPECT_TRUE(TemporaryHelperFiles().isEmpty());
  EXPECT_EQ(Library().Counts().FailedCount, 2);

  for (const Expected& e : kStored) {
    SCOPED_TRACE(e.path);
    const QString path = root + QLatin1Char('/') + QLatin1String(e.path);
    // LEFT JOIN keeps a file without a camera in the result: make and model are then null, which
    // the checks below read as empty text.
    SqlStatement row = Library().Database()->Prepare(QStringLiteral(
        "SELECT Files.Width, Files.Height, Files.Orientation, Files.Format, Files.Size, Files.DateTaken, "
        "Cameras.Make, Cameras.Model, Files.Latitude, Files.Longitude, Files.Altitude, Files.Thumb "
        "FROM Files JOIN Paths ON Paths.ID = Files.PathID LEFT JOIN Cameras ON Cameras.ID = Files.CameraID "
        "WHERE Paths.Folder = ? AND Files.Name = ?"));
    // Folders are stored with their trailing separator, which QFileInfo::path() leaves off.
    row.BindText(1, QFileInfo(path).path() + QLatin1Char('/'));
    row.BindText(2, QFileInfo(path).fileName());
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.ColumnInt(0), e.width);
    EXPECT_EQ(row.ColumnInt(1), e.height);
    EXPECT_EQ(row.ColumnInt(2), e.orientation);
    EXPECT_EQ(row.ColumnInt(3), e.format);
    EXPECT_EQ(row.ColumnInt64(4), QFileInfo(path).size());
    const QFileInfo info(path);
    // The earlier of creation and last change is expected. A file system that records no creation
    // time gives an invalid birthTime(), and the last change stands for both.
    const QDateTime fileTime =
        std::min(info.birthTime().isValid() ? info.birthTime() : info.lastModified(), info.lastModified());
    const double taken = e.taken != nullptr ? OleDate(e.taken) : OleDate(fileTime);
    // The column counts days, so 1.5 / 86400 allows a second and a half, enough for fractions of a
    // second lost on the way.
    EXPECT_NEAR(row.ColumnDouble(5), taken, 1.5 / 86400);
    EXPECT_EQ(row.IsNull(6) ? QString() : row.ColumnText(6), QLatin1String(e.make));
    EXPECT_EQ(row.IsNull(7) ? QString() : row.ColumnText(7), QLatin1String(e.model));
    if (e.lat == 0) {
      EXPECT_TRUE(row.IsNull(8) && row.IsNull(9) && row.IsNull(10));
    } else {
      EXPECT_NEAR(row.ColumnDouble(8), e.lat, 1e-5);
      EXPECT_NEAR(row.ColumnDouble(9), e.lon, 1e-5);
      EXPECT_NEAR(row.ColumnDouble(10), e.alt, 0.05);
    }
    // Bytes that are no image give a null QImage of size 0 x 0, so this checks the data too. The
    // size is the same whatever the shape of the picture.
    const QImage thumbnail = QImage::fromData(row.ColumnBlob(11));
    EXPECT_EQ(thumbnail.size(), QSize(150, 150));
  }
}

// The fast schedule on the same folder: the same library, with every free
// place filled per tick and each Helper collected as it ends, so that the
// import needs fewer timer ticks than it has images.
TEST_F(ImportEndToEnd, TheFastScheduleImportsTheMixedFolderInFewerTicksThanImages) {
  const QString root = MakeMixedFolder();
  Settings.MaxThreads = 4;
  Settings.FastSchedule = 1;
  int ticks = 0;
  std::size_t mostRunning = 0;
  // Stands in for the usual hook to count the ticks and to note how many Helpers run after each.
  // It refers to locals of this test.
  Windows().Import.SchedulerTick = [&] {
    ++ticks;
    Scheduler().Tick();
    mostRunning = std::max(mostRunning, Scheduler().Running().size());
  };
  dialogs_->PlanFolder(root);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  AddFolderCommand(Library());
  ASSERT_EQ(CountRows(QStringLiteral("Queue")), 17);
  const bool done = ProcessQueue();
  // Put back before the assertion below, which may leave the test: the counting hook refers to
  // locals that end with it, and the fixture still handles events in TearDown.
  Windows().Import.SchedulerTick = [] { Scheduler().Tick(); };
  ASSERT_TRUE(done) << "waiting " << Library().Counts().PendingCount << ", running " << Scheduler().Running().size();

  QStringList stored;
  for (const Expected& e : kStored) stored << root + QLatin1Char('/') + QLatin1String(e.path);
  stored.sort();
  EXPECT_EQ(LibraryPaths(), stored);
  QStringList failed;
  for (const char* name : kFailed) failed << root + QLatin1Char('/') + QLatin1String(name);
  EXPECT_EQ(QueuedPaths(kQueueFailed), failed);
  EXPECT_TRUE(TemporaryHelperFiles().isEmpty());
  SqlStatement thumbnails = Library().Database()->Prepare(QStringLiteral("SELECT Thumb FROM Files"));
  while (thumbnails.Step()) {
    EXPECT_EQ(QImage::fromData(thumbnails.ColumnBlob(0)).size(), QSize(150, 150));
  }
  // 17 images were queued, so fewer ticks are possible only if some tick started more than one
  // Helper.
  EXPECT_LT(ticks, 17);
  EXPECT_LE(mostRunning, 4U);
}

// Every name the file system allows is imported by the real Helper, whatever
// the command text's quotes make of it.
TEST_F(ImportEndToEnd, ImagesWithAwkwardNamesAreImported) {
  const QString root = testenv::MakeDir(QStringLiteral("awkward"));
  // Pieces that have a meaning in command texts or to a shell: quotes, backslash, dollar sign,
  // line break. If the quote in the second name ended the argument, the rest would read as an
  // -output option naming planted.jpg, which is looked for at the end.
  const QStringList names = {
      QStringLiteral("say \"cheese\".jpg"),
      QStringLiteral("x\" -output \"planted.jpg"),
      QStringLiteral("it's.jpg"),
      QStringLiteral("back\\slash.jpg"),
      QStringLiteral("$HOME $(touch x).jpg"),
      QStringLiteral("two\nlines.jpg"),
      QString::fromUtf8("\xd1\x84\xd0\xbe\xd1\x82\xd0\xbe \xe5\x86\x99\xe7\x9c\x9f.jpg"),
      QStringLiteral("all \" ' \\ $ \n together.jpg"),
  };
  QStringList images;
  for (const QString& name : names) {
    images << root + QLatin1Char('/') + name;
    ASSERT_TRUE(importimages::Write(images.last(), Picture(24, 16, "jpeg"))) << name.toStdString();
  }
  Settings.MaxThreads = 3;
  Queue(images);
  // Queue writes to the database directly. ProcessQueue goes by the library's counts and would end
  // at once on a waiting count that is still 0.
  Windows().MainWindow.RefreshQueueCounts();
  ASSERT_EQ(Library().Counts().PendingCount, names.size());
  ASSERT_TRUE(ProcessQueue());
  images.sort();
  EXPECT_EQ(LibraryPaths(), images);
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
  EXPECT_FALSE(QFile::exists(root + QStringLiteral("/planted.jpg")));
  EXPECT_TRUE(TemporaryHelperFiles().isEmpty());
  for (const QString& image : images) {
    EXPECT_TRUE(QFileInfo(image).isFile()) << image.toStdString();
  }
}

TEST_F(ImportEndToEnd, AHelperKilledFromOutsideEndsAsAFailedRowWithoutItsFiles) {
  // exec puts sleep in the shell's own process, so the signal sent to hProcess ends the sleep
  // itself and leaves no child behind.
  AppState.HelperPath = WriteScript(QStringLiteral("exec sleep 60"));
  const QString image = QueueOne();
  Scheduler().StartNextHelper();
  ASSERT_EQ(Scheduler().Running().size(), 1U);
  // A shared_ptr of its own keeps the entry valid even when the scheduler drops it.
  const std::shared_ptr<clsThread> entry = Scheduler().Running().begin()->second;
  // The output file is there while the Helper runs, so its absence at the end shows that it was
  // removed.
  EXPECT_TRUE(QFile::exists(entry->OutputFile));
  ASSERT_EQ(::kill(static_cast<pid_t>(entry->hProcess), SIGKILL), 0);
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(QueuedPaths(kQueueFailed), QStringList{image});
  EXPECT_TRUE(TemporaryHelperFiles().isEmpty());
  EXPECT_FALSE(AppState.Processing);
}

TEST_F(ImportEndToEnd, AHungHelperIsEndedAtTheTimeLimit) {
  AppState.HelperPath = WriteScript(QStringLiteral("exec sleep 60"));
  Settings.HelperTimeLimit = 1;
  const QString image = QueueOne();
  Scheduler().StartNextHelper();
  ASSERT_EQ(Scheduler().Running().size(), 1U);
  const pid_t pid = static_cast<pid_t>(Scheduler().Running().begin()->second->hProcess);
  // The script sleeps for 60 seconds, so an end within 10 does not come from the script finishing
  // by itself.
  ASSERT_TRUE(CollectAll(10'000));
  EXPECT_EQ(QueuedPaths(kQueueFailed), QStringList{image});
  EXPECT_TRUE(TemporaryHelperFiles().isEmpty());
  // Ended without waiting, and collected on a later tick: no such process any more.
  QElapsedTimer reaped;
  reaped.start();
  // Signal 0 sends nothing and only asks whether the process exists. An ended child still exists
  // until its parent waits for it, so polling goes on until that has happened.
  while (::kill(pid, 0) == 0 && reaped.elapsed() < 10'000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Scheduler().PollHelpers();
  }
  EXPECT_EQ(::kill(pid, 0), -1);
}

TEST_F(ImportEndToEnd, AHelperThatOutgrowsItsMemoryCapFailsOnlyItsOwnImage) {
  const QString realHelper = AppState.HelperPath;
  // ulimit -v counts KiB, so the cap is about 20 MB of address space; exec hands it on to the real
  // Helper, and "$@" passes the arguments on unchanged.
  AppState.HelperPath = WriteScript(QStringLiteral("ulimit -v 20000\nexec \"%1\" \"$@\"").arg(realHelper));
  const QString image = QueueOne();
  Scheduler().StartNextHelper();
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(QueuedPaths(kQueueFailed), QStringList{image});
  EXPECT_TRUE(TemporaryHelperFiles().isEmpty());

  // The next image, with the cap Helper sets for itself, is stored.
  AppState.HelperPath = realHelper;
  const QString next = QueueOne();
  Scheduler().StartNextHelper();
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(LibraryPaths(), QStringList{next});
}

}  // namespace
