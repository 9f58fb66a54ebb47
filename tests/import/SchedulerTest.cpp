/*
 * Runs the processing scheduler through whole image runs without starting a real process: starts
 * go to scripted processes, time comes from a manual clock, and the tests write the files a Helper
 * run would leave. A typical test queues paths, ticks to take rows and start helpers, plays their
 * ends, and ticks or polls again so that the results are collected. What counts is the state left
 * in the queue rows, the library, the run folder and AppState.Processing. FastScheduleTest reuses
 * the same set-up with Settings.FastSchedule on, where an end is collected as it happens. The last
 * plain tests check the text and code conversions that storing a result needs.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include "ImportFixture.h"
#include "TestEnvironment.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/HelperResult.h"
#include "import/Scheduler.h"
#include "import/clsThread.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/frmMainMDI.h"
#include "platform/Clock.h"
#include "platform/ProcessStarter.h"
#include "platform/RunFolder.h"
#include "shared/FileUtilities.h"
#include "shared/LocaleDates.h"

namespace {

const QString kHelper = QStringLiteral("/opt/lumenstack/Helper");

// A browser among the main window's children that counts its reloads.
class CountingBrowser : public QWidget, public BrowserWindow {
 public:
  // Raised by RefreshData alone. The other overrides answer as an idle, empty browser that is
  // neither closing nor refreshing.
  int refreshes = 0;
  std::shared_ptr<clsRowFile> SelectedFile() const override { return nullptr; }
  bool IsClosing() const override { return false; }
  bool Refreshing() const override { return false; }
  void RefreshData() override { ++refreshes; }
  std::int32_t TotalImages() const override { return 0; }
  std::int32_t UnfilteredImages() const override { return 0; }
  std::int32_t AlbumId() const override { return 0; }
  int SortKey() const override { return 0; }
  bool SortsAscending() const override { return true; }
  void SortBy(int) override {}
  void SetSortAscending(bool) override {}
  void OpenFilterBar() override {}
};

// The three paths of a Helper parameter text: image, thumbnail, info file.
QStringList ParameterPaths(const QString& parameters) {
  // The pattern is anchored at both ends and no path may hold a double quote, so extra options or
  // a quote inside a path make the whole match fail instead of yielding a shortened path.
  static const QRegularExpression form(
      QStringLiteral(R"re(^-process "([^"]*)" -output "([^"]*)" -outinfo "([^"]*)"$)re"));
  const QRegularExpressionMatch match = form.match(parameters);
  // An empty list stands for text of any other form, so the size has to be known to be 3 before a
  // path is picked by index.
  return match.hasMatch() ? QStringList{match.captured(1), match.captured(2), match.captured(3)} : QStringList{};
}

// Truncate matters because the scheduler has already made these files by the time a run is played.
// The file closes at the end of the function, so the bytes are on disk before the caller goes on
// to end the process.
void WriteText(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// One "key|value" pair on each CRLF line. The spaces around Maker are there to be trimmed, and lon
// and alt are left empty so that a stored row can show a missing value. The taken and lat texts go
// in with one arg call, so a percent sign in the first is not read as a place for the second.
QString InfoText(int width, int height, qint64 size, const QString& taken, const QString& lat = QString()) {
  return QStringLiteral(
             "width|%1\r\nheight|%2\r\nsize|%3\r\ntaken|%4\r\nmake| Maker \r\nmodel|Model 1\r\nlat|%5\r\n"
             "lon|\r\nalt|\r\n")
      .arg(width)
      .arg(height)
      .arg(size)
      .arg(taken, lat);
}

class SchedulerTest : public ImportTest {
 protected:
  // The base part comes first because it brings up the library and the window. The scripted
  // processes and the clock are in place before a test's first tick, and the limit of three places
  // is what the tick counts in the tests are worked out from.
  void SetUp() override {
    ImportTest::SetUp();
    processes_ = &ScriptedProcesses::Install();
    clock_ = &ManualClock::Install();
    // A path that is not empty is one condition for starting helpers; clearing it holds starts
    // back.
    AppState.HelperPath = kHelper;
    Settings.MaxThreads = 3;
  }
  void TearDown() override {
    // The manual clock is withdrawn before the base teardown, which then does not run on a time
    // that only a test can move.
    InstallClock(nullptr);
    ImportTest::TearDown();
  }

  QStringList Images(int count) const {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      // Two digits with a leading zero keep name order equal to number order: 2 gives img02 and 10
      // gives img10, while unpadded img10 would sort before img2. QueuedPaths sorts its answer, so
      // a test can compare it with this list directly.
      paths << QStringLiteral("/photos/img%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    }
    return paths;
  }

  // Plays a Helper run that succeeded: writes both files, then ends the process.
  void FinishWell(std::int64_t handle, int width = 60, int height = 40) {
    // An unknown handle throws here. A process started without arguments gives an empty text,
    // which parses to an empty list and stops at the size check.
    const QStringList paths = ParameterPaths(processes_->Processes.at(handle).Arguments.value(0));
    ASSERT_EQ(paths.size(), 3);
    // Both files must be complete before Finish is called: with the fast schedule on, Finish
    // itself sets off the collecting, which would otherwise read files that are still empty.
    WriteText(paths[1], "JPEG bytes");
    WriteText(paths[2], InfoText(width, height, 1234, DateToLocaleText(45000.5)).toUtf8());
    processes_->Finish(handle, 0);
  }

  // Signed, so that comparing it with plain integer literals in the test macros does not mix
  // signed and unsigned values.
  std::int64_t Running() const { return static_cast<std::int64_t>(Scheduler().Running().size()); }

  // What the run folder holds besides its lock.
  static QStringList RunFolderFiles() {
    // QDir::System makes the listing include links whose target does not exist. Images queued here
    // may have no file behind them, and a leftover link to one would otherwise go unseen.
    QStringList files =
        QDir(CurrentRunFolder()->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    files.removeAll(QStringLiteral("run.lock"));
    return files;
  }

  // Both are set in SetUp to the objects that Install hands out; the fixture does not delete them.
  ScriptedProcesses* processes_ = nullptr;
  ManualClock* clock_ = nullptr;
};

TEST_F(SchedulerTest, EndingAllEndsEveryRunningHelperAndLeavesItsRowTaken) {
  Queue(Images(5));
  // One start per tick: three ticks fill the three places and leave two of the five rows waiting.
  for (int tick = 0; tick < 3; ++tick) Scheduler().Tick();
  ASSERT_EQ(Running(), 3);
  const QStringList taken = QueuedPaths(kQueueProcessing);

  Scheduler().EndAll();

  EXPECT_EQ(Running(), 0);
  EXPECT_FALSE(AppState.Processing);
  for (const auto& [handle, started] : processes_->Processes) EXPECT_TRUE(started.Ended) << handle;
  // The rows stay at "processing": ending the helpers neither fails them nor puts them back to
  // waiting. That is why the next tick takes one of the two rows never started, leaving one
  // running and one waiting.
  EXPECT_EQ(QueuedPaths(kQueueProcessing), taken);
  EXPECT_TRUE(QueuedPaths(kQueueFailed).isEmpty());
  // The places are free again; the rows taken are not started twice.
  Scheduler().Tick();
  EXPECT_EQ(Running(), 1);
  EXPECT_EQ(QueuedPaths(kQueueWaiting).size(), 1);
}

TEST_F(SchedulerTest, TheStatusWindowCountsTheHelpersTheSchedulerRuns) {
  Queue(Images(5));
  // Two ticks take two of the five rows, so the window has to show 2 processing and 3 waiting.
  for (int tick = 0; tick < 2; ++tick) Scheduler().Tick();
  Windows().MainWindow.RefreshQueueCounts();
  Windows().Import.ShowStatusWindow();
  auto* status = window_->findChild<QDialog*>(QStringLiteral("frmStatus"));
  ASSERT_NE(status, nullptr);
  const auto line = [status](const char* name) { return status->findChild<QLabel*>(QLatin1String(name))->text(); };
  EXPECT_EQ(line("lblProcessing"), GetText(TextId::QueueProcessing) + QStringLiteral(" 2"));
  EXPECT_EQ(line("lblAwaiting"), GetText(TextId::QueueWaiting) + QStringLiteral(" 3"));
  Windows().Import.CloseStatusWindow();
}

TEST_F(SchedulerTest, StartsOneHelperPerTickUpToTheLimitAndTheNextAfterACollect) {
  Queue(Images(10));
  for (int tick = 1; tick <= 3; ++tick) {
    Scheduler().Tick();
    EXPECT_EQ(Running(), tick);
  }
  // All three places are taken, so a fourth tick adds no process although seven rows still wait.
  Scheduler().Tick();
  EXPECT_EQ(processes_->Processes.size(), 3U);
  EXPECT_TRUE(AppState.Processing);

  const auto& [handle, started] = *processes_->Processes.begin();
  EXPECT_EQ(started.Program, kHelper);
  // The whole parameter text is one argument, never split by a shell.
  ASSERT_EQ(started.Arguments.size(), 1);
  const QStringList paths = ParameterPaths(started.Arguments[0]);
  ASSERT_EQ(paths.size(), 3);
  EXPECT_TRUE(QFileInfo(paths[1]).fileName().startsWith(QLatin1String("LS")));
  // Both output files are there before the Helper has written anything; the scheduler makes them
  // ahead of the start and passes their names.
  EXPECT_TRUE(FileExists(paths[1]) && FileExists(paths[2]));

  FinishWell(handle);
  Scheduler().Tick();  // full at its start: collects only
  EXPECT_EQ(processes_->Processes.size(), 3U);
  EXPECT_EQ(Running(), 2);
  EXPECT_EQ(LibraryPaths(), QStringList{paths[0]});
  // Collecting a result also removes the two files it was read from.
  EXPECT_FALSE(QFile::exists(paths[1]) || QFile::exists(paths[2]));
  // Only this tick finds a free place at its start, so the fourth process appears one tick after
  // the collect.
  Scheduler().Tick();
  EXPECT_EQ(processes_->Processes.size(), 4U);
  EXPECT_EQ(Library().Counts().PendingCount, 7);
}

TEST_F(SchedulerTest, TheOpenBrowsersAreRefreshedOnceTheQueueIsDone) {
  // The MDI area takes the widget over through its subwindow, so nothing here deletes it. The
  // reference below stays valid while the main window stands.
  auto* browser = new CountingBrowser;
  window_->ClientArea()->addSubWindow(browser)->show();
  const int& refreshes = browser->refreshes;
  // With a single place the two images run strictly one after the other, which gives a moment
  // where one is stored and the other still waits.
  Settings.MaxThreads = 1;
  Queue(Images(2));
  Scheduler().Tick();
  FinishWell(processes_->Processes.rbegin()->first);
  Scheduler().Tick();
  // Collected, but another image waits.
  EXPECT_EQ(refreshes, 0);
  Scheduler().Tick();
  ASSERT_EQ(processes_->Processes.size(), 2U);
  // The processes are ordered by handle, and the last one is the run started latest. The first has
  // already ended, so picking it from the front would play the wrong run.
  FinishWell(processes_->Processes.rbegin()->first);
  Scheduler().Tick();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(CountRows(QStringLiteral("Files")), 2);
}

TEST_F(SchedulerTest, HoldsBackWhenProcessingIsOffOrHelperIsMissingButStillCollects) {
  Queue(Images(3));
  Scheduler().Tick();
  ASSERT_EQ(Running(), 1);
  // Switching processing off stops new starts but not the running helper: its result is still
  // collected below, while the two other rows stay untouched.
  Settings.ProcessFiles = 0;
  Scheduler().Tick();
  EXPECT_EQ(Running(), 1);
  FinishWell(processes_->Processes.begin()->first);
  Scheduler().Tick();
  EXPECT_EQ(Running(), 0);
  EXPECT_FALSE(AppState.Processing);
  EXPECT_EQ(CountRows(QStringLiteral("Files")), 1);

  // Processing goes back on before the path is cleared, so the empty path is the only thing left
  // that can hold the two waiting rows back.
  Settings.ProcessFiles = 1;
  AppState.HelperPath.clear();
  Scheduler().Tick();
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(QueuedPaths(kQueueWaiting).size(), 2);
}

TEST_F(SchedulerTest, AQueuedFileAlreadyInTheLibraryLeavesTheQueueWithoutAHelper) {
  Queue(Images(1));
  FileRecord record;
  record.Name = QStringLiteral("img00.jpg");
  // Folder and name joined give exactly the queued path, "/photos/" and "img00.jpg", which is how
  // the row is recognised as already stored.
  record.Folder = QStringLiteral("/photos/");
  record.Thumbnail = "x";
  ASSERT_GT(AddFileRecord(*Library().Database(), record), 0);
  Scheduler().Tick();
  EXPECT_TRUE(processes_->Processes.empty());
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
}

TEST_F(SchedulerTest, ADisconnectWaitsForTheLastHelperAndStartsNoOther) {
  Queue(Images(5));
  Scheduler().Tick();
  Scheduler().Tick();
  ASSERT_EQ(Running(), 2);
  // False means not yet: two helpers still run, and the library stays connected so that their
  // results can be stored.
  EXPECT_FALSE(DisconnectDatabase());
  EXPECT_TRUE(Library().IsConnected());
  // One of three places is free and three rows wait, yet nothing starts, because the pending
  // disconnect blocks new helpers.
  Scheduler().Tick();
  EXPECT_EQ(processes_->Processes.size(), 2U);
  auto it = processes_->Processes.begin();
  FinishWell(it->first);
  Scheduler().Tick();
  EXPECT_TRUE(Library().IsConnected());
  FinishWell(std::next(it)->first);
  // Collecting the last result completes the disconnect from within the tick; DisconnectDatabase
  // is not called a second time.
  Scheduler().Tick();
  EXPECT_FALSE(Library().IsConnected());
  EXPECT_FALSE(AppState.Processing);
  EXPECT_EQ(processes_->Processes.size(), 2U);
}

TEST_F(SchedulerTest, AFailedStartFailsItsRowWhereTheRetryCommandFindsIt) {
  Settings.DebugMode = 1;
  processes_->FailStarts = true;
  Queue(Images(1));
  Scheduler().Tick();
  EXPECT_EQ(Running(), 0);
  EXPECT_FALSE(AppState.Processing);
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_TRUE(dialogs_->Shown()[0].Title.startsWith(QLatin1String("StartNextHelper")));
  EXPECT_TRUE(dialogs_->Shown()[0].Prompt.endsWith(QLatin1String("/photos/img00.jpg")));
  // Failed, not left at "processing" where nothing counts or takes it.
  EXPECT_EQ(QueuedPaths(kQueueFailed), QStringList{QStringLiteral("/photos/img00.jpg")});
  EXPECT_EQ(Library().Counts().FailedCount, 1);
  // The files made for the Helper before the start was tried are removed again when the start
  // fails.
  EXPECT_TRUE(RunFolderFiles().isEmpty());
  // Succeeds at once, since a start that failed leaves nothing running to wait for.
  EXPECT_TRUE(DisconnectDatabase());
  ASSERT_TRUE(ConnectDatabase());

  // Puts the failed row back to waiting, from where an ordinary tick takes it.
  ASSERT_TRUE(QueueRetryFailed(*Library().Database()));
  processes_->FailStarts = false;
  Scheduler().Tick();
  EXPECT_EQ(Running(), 1);
}

// Helper's two files are made where no one else can make, replace or read a
// file: the run's own folder. What is read back is bounded.
TEST_F(SchedulerTest, HelperFilesLieInTheRunsPrivateFolderAndAreReadWithALimit) {
  Queue(Images(2));
  Scheduler().Tick();
  Scheduler().Tick();
  ASSERT_EQ(Running(), 2);
  const RunFolder* run = CurrentRunFolder();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(testenv::PermissionBits(run->Path()), 0700);
  // The folder above is checked as well: whoever can write there could rename or replace the run
  // folder whatever its own mode says.
  EXPECT_EQ(testenv::PermissionBits(QFileInfo(run->Path()).path()), 0700);
  // Mode 0700 only says that the owner alone has access, so the owner has to be this process's
  // user too.
  EXPECT_EQ(QFileInfo(run->Path()).ownerId(), ::geteuid());
  for (const auto& [handle, started] : processes_->Processes) {
    const QStringList paths = ParameterPaths(started.Arguments.value(0));
    ASSERT_EQ(paths.size(), 3);
    for (const QString& output : paths.mid(1)) {
      // QFileInfo::path gives no trailing slash while the run folder's path ends in one, so it is
      // added before comparing.
      EXPECT_EQ(QFileInfo(output).path() + QLatin1Char('/'), run->Path()) << output.toStdString();
    }
  }
  auto it = processes_->Processes.begin();
  FinishWell(it->first);
  // A thumbnail far larger than any Helper writes.
  const QStringList oversized = ParameterPaths(std::next(it)->second.Arguments[0]);
  // 2 << 20 is 2,097,152 bytes. The info file is well formed and the exit code is 0, so size is
  // the only reason left for this image to fail.
  WriteText(oversized[1], QByteArray(2 << 20, 'x'));
  WriteText(oversized[2], InfoText(60, 40, 1234, DateToLocaleText(45000.5)).toUtf8());
  processes_->Finish(std::next(it)->first, 0);
  Scheduler().Tick();
  EXPECT_EQ(CountRows(QStringLiteral("Files")), 1);
  EXPECT_EQ(QueuedPaths(kQueueFailed), QStringList{oversized[0]});
  EXPECT_TRUE(RunFolderFiles().isEmpty());
}

// The library refusing a sound result (full, or locked by another program)
// is no fault of the image: it waits for a later try.
TEST_F(SchedulerTest, AResultTheLibraryCannotTakeWaitsAgain) {
  Queue(Images(1));
  Scheduler().Tick();
  ASSERT_EQ(Running(), 1);
  // The trigger refuses inserts into Files alone. Queue rows can still be changed, which is what
  // lets the image go back to waiting.
  Library().Database()->Execute(
      QStringLiteral("CREATE TRIGGER RefuseFiles BEFORE INSERT ON Files BEGIN SELECT RAISE(ABORT, 'full'); END"));
  FinishWell(processes_->Processes.begin()->first);
  Scheduler().Tick();
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(QueuedPaths(kQueueWaiting), QStringList{QStringLiteral("/photos/img00.jpg")});
  EXPECT_EQ(Library().Counts().PendingCount, 1);
  EXPECT_EQ(Library().Counts().FailedCount, 0);
  // The finished run's output is not kept for the later try; a new Helper run makes it again.
  EXPECT_TRUE(RunFolderFiles().isEmpty());

  Library().Database()->Execute(QStringLiteral("DROP TRIGGER RefuseFiles"));
  Scheduler().Tick();
  ASSERT_EQ(Running(), 1);
  FinishWell(processes_->Processes.rbegin()->first);
  Scheduler().Tick();
  EXPECT_EQ(LibraryPaths(), QStringList{QStringLiteral("/photos/img00.jpg")});
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
}

TEST_F(SchedulerTest, AHelperPastTheTimeLimitIsEndedAndItsImageFailed) {
  Settings.HelperTimeLimit = 120;
  Queue(Images(1));
  Scheduler().Tick();
  ASSERT_EQ(Running(), 1);
  const std::int64_t handle = processes_->Processes.begin()->first;
  const QStringList paths = ParameterPaths(processes_->Processes.at(handle).Arguments[0]);
  // The limit is 120 seconds and the clock counts milliseconds. At 119,000 the helper still runs;
  // one more second makes exactly 120,000, and reaching the limit is enough to be ended.
  clock_->Advance(119'000);
  Scheduler().Tick();
  EXPECT_EQ(Running(), 1);
  clock_->Advance(1'000);
  Scheduler().Tick();
  EXPECT_EQ(Running(), 0);
  EXPECT_TRUE(processes_->Processes.at(handle).Ended);
  EXPECT_EQ(QueuedPaths(kQueueFailed), QStringList{paths[0]});
  EXPECT_FALSE(QFile::exists(paths[1]) || QFile::exists(paths[2]));
}

// Helper's command text cannot carry a double quote inside a quoted path: it
// is handed a link of a plain name in the run folder instead, and the image is
// stored under its own name.
TEST_F(SchedulerTest, APathWithAQuoteReachesHelperThroughAPlainLink) {
  const QString folder = testenv::MakeDir(QStringLiteral("quoted"));
  // Put into the parameter text as it stands, this name would close the quoted image path after
  // the "a" and add a second -output option.
  const QString image = folder + QStringLiteral("/a\" -output \"x.jpg");
  WriteText(image, "image bytes");
  Queue({image});
  Scheduler().Tick();
  ASSERT_EQ(Running(), 1);
  const auto& [handle, started] = *processes_->Processes.begin();
  const QStringList paths = ParameterPaths(started.Arguments.value(0));
  ASSERT_EQ(paths.size(), 3);
  EXPECT_EQ(QFileInfo(paths[0]).path() + QLatin1Char('/'), CurrentRunFolder()->Path());
  // The link keeps the image's extension, though its name is otherwise its own.
  EXPECT_TRUE(paths[0].endsWith(QLatin1String(".jpg")));
  EXPECT_EQ(QFileInfo(paths[0]).symLinkTarget(), image);
  FinishWell(handle);
  Scheduler().Tick();
  // The stored path is the image's real one, not the link's. Clearing the run folder then removes
  // the link and leaves the image itself in place.
  EXPECT_EQ(LibraryPaths(), QStringList{image});
  EXPECT_TRUE(RunFolderFiles().isEmpty());
  EXPECT_TRUE(QFile::exists(image));
}

// ImportHelperResult over info files as a Helper run may leave them.
TEST_F(SchedulerTest, StoresAResultOnlyWhenEveryPieceReads) {
  const QString taken = DateToLocaleText(45000.75);
  // Each refused case spoils one piece and keeps the rest valid, so the reason for the refusal is
  // clear. The size 2147483648 is one more than a signed 32-bit integer holds, and "the 14th"
  // cannot be read as a date.
  struct Case {
    const char* name;
    const char* file;
    QByteArray thumbnail;
    QString info;
    bool stored;
  } cases[] = {
      {"complete", "/photos/good.JPEG", "JPEG", InfoText(6000, 4000, 1234, taken, QStringLiteral("-48.858370")), true},
      {"empty thumbnail", "/photos/a.jpg", "", InfoText(10, 10, 1, taken), false},
      {"empty info", "/photos/b.jpg", "JPEG", QString(), false},
      {"not a date", "/photos/c.jpg", "JPEG", InfoText(10, 10, 1, QStringLiteral("the 14th")), false},
      {"too wide", "/photos/d.jpg", "JPEG", InfoText(40000, 10, 1, taken), false},
      {"too large", "/photos/e.jpg", "JPEG", InfoText(10, 10, 2147483648LL, taken), false},
      {"unknown extension", "/photos/f.jp", "JPEG", InfoText(10, 10, 1, taken), false},
  };
  for (const Case& c : cases) {
    Queue({QLatin1String(c.file)});
    QString path;
    std::int32_t id = 0;
    // Takes the row just queued: earlier cases are stored or failed by now, so no other row is
    // waiting.
    ASSERT_TRUE(QueueTakeNext(*Library().Database(), CurrentRunFolder()->Id(), path, id)) << c.name;
    clsThread entry;
    entry.QueueId = id;
    entry.File = path;
    entry.OutputFile = MakeTempFile();
    entry.OutputFile2 = MakeTempFile();
    WriteText(entry.OutputFile, c.thumbnail);
    WriteText(entry.OutputFile2, c.info.toUtf8());
    EXPECT_EQ(ImportHelperResult(Library(), entry), c.stored) << c.name;
    EXPECT_EQ(QueuedPaths(kQueueFailed).contains(path), !c.stored) << c.name;
    // The two files are gone whether the result was stored or refused.
    EXPECT_FALSE(QFile::exists(entry.OutputFile) || QFile::exists(entry.OutputFile2)) << c.name;
  }
  SqlStatement row = Library().Database()->Prepare(
      QStringLiteral("SELECT Name, Width, Height, Orientation, Size, Format, DateTaken, Latitude, Longitude, "
                     "Cameras.Make, Cameras.Model FROM Files JOIN Cameras ON Cameras.ID = Files.CameraID"));
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.ColumnText(0), QStringLiteral("good.JPEG"));
  EXPECT_EQ(row.ColumnInt(1), 6000);
  EXPECT_EQ(row.ColumnInt(2), 4000);
  EXPECT_EQ(row.ColumnInt(3), kOrientationLandscape);
  EXPECT_EQ(row.ColumnInt(4), 1234);
  EXPECT_EQ(row.ColumnInt(5), kFormatJpeg);
  EXPECT_DOUBLE_EQ(row.ColumnDouble(6), 45000.75);
  EXPECT_DOUBLE_EQ(row.ColumnDouble(7), -48.85837);
  // An empty longitude is stored as NULL, not as 0, which would be a real position.
  EXPECT_TRUE(row.IsNull(8));
  EXPECT_EQ(row.ColumnText(9), QStringLiteral("Maker"));
  EXPECT_EQ(row.ColumnText(10), QStringLiteral("Model 1"));
  // No second row: none of the six refused cases left a file record behind.
  EXPECT_FALSE(row.Step());
}

TEST(HelperResultCodes, FormatAndOrientationCodes) {
  // Letter case does not matter, and only the extension of the last path part counts: "/a.jpg/b"
  // has none, so it gets no code even though its folder looks like a JPEG.
  const struct {
    const char* path;
    std::optional<std::int32_t> format;
  } formats[] = {
      {"/a/b.jpg", kFormatJpeg},  {"/a/b.JPEG", kFormatJpeg}, {"/a/b.png", kFormatPng},    {"/a/b.Gif", kFormatGif},
      {"/a/b.bmp", kFormatBmp},   {"/a/b.tif", kFormatTiff},  {"/a/b.TIFF", kFormatTiff},  {"/a/b.jp", std::nullopt},
      {"/a.jpg/b", std::nullopt}, {"/a/b.heic", kFormatHeif}, {"/a/b.HEIF", kFormatHeif},  {"/a/b.HIF", kFormatHeif},
      {"/a/b.avif", kFormatAvif}, {"/a/b.WebP", kFormatWebp}, {"/a/b.webm", std::nullopt}, {"/a/b.dng", kFormatRaw},
      {"/a/b.CR2", kFormatRaw},   {"/a/b.cr3", kFormatRaw},   {"/a/b.nef", kFormatRaw},    {"/a/b.nrw", kFormatRaw},
      {"/a/b.arw", kFormatRaw},   {"/a/b.orf", kFormatRaw},   {"/a/b.rw2", kFormatRaw},    {"/a/b.raf", kFormatRaw},
      {"/a/b.pef", kFormatRaw},   {"/a/b.SRW", kFormatRaw},   {"/a/b.raw", std::nullopt},  {"/a.heic/b", std::nullopt}};
  for (const auto& c : formats) {
    EXPECT_EQ(FormatCodeOf(QLatin1String(c.path)), c.format) << c.path;
  }
  EXPECT_EQ(OrientationCodeOf(6000, 4000), kOrientationLandscape);
  EXPECT_EQ(OrientationCodeOf(4000, 6000), kOrientationPortrait);
  EXPECT_EQ(OrientationCodeOf(500, 500), kOrientationSquare);
}

TEST(HelperResultCodes, CoordinatesReadWithEitherSeparatorInAnyLocale) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale french(QLocale::French, QLocale::France);
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"48.858370", 48.85837}, {"48,858370", 48.85837}, {" -2.5 ", -2.5},
               {"", std::nullopt},      {"north", std::nullopt}, {"1.2.3", std::nullopt}};
  // Every text is read under both locales with the same outcome. English uses the comma to group
  // digits and French uses it as the decimal sign, so plain locale parsing would not give 48.85837
  // for both spellings.
  for (const QLocale& locale : {english, french}) {
    for (const auto& c : cases) {
      const std::optional<double> value = ParseCoordinate(QLatin1String(c.text), locale);
      // Fatal on a mismatch, so the comparison below dereferences the expected value only when
      // there is one.
      ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text << " in " << locale.name().toStdString();
      if (value) {
        EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
      }
    }
  }
  EXPECT_TRUE(IsArrayEmpty(QByteArray()));
  EXPECT_FALSE(IsArrayEmpty(QByteArray("x")));
}

}  // namespace

namespace {

// The same set-up with the fast schedule on. Tests of the ordinary schedule's collecting switch it
// off again themselves.
class FastScheduleTest : public SchedulerTest {
 protected:
  void SetUp() override {
    SchedulerTest::SetUp();
    Settings.FastSchedule = 1;
  }

  // The statements of the library connection that start or end a transaction
  // while run() runs.
  QStringList TransactionStatements(const std::function<void()>& run) {
    QStringList statements;
    Library().Database()->SetStatementTrace([&](const QString& sql) {
      // BEGIN is matched by its start because a word such as IMMEDIATE may follow it, COMMIT as a
      // whole. A ROLLBACK is not recorded.
      if (sql.startsWith(QLatin1String("BEGIN")) || sql == QLatin1String("COMMIT")) {
        statements << sql;
      }
    });
    run();
    // The trace refers to the local list, so it has to be removed before the function returns.
    Library().Database()->SetStatementTrace(nullptr);
    return statements;
  }

  // A copy of the handles, because playing an end may collect the entry and change the scheduler's
  // map while a loop is still walking it.
  std::vector<std::int64_t> RunningHandles() const {
    std::vector<std::int64_t> handles;
    for (const auto& [id, entry] : Scheduler().Running()) handles.push_back(entry->hProcess);
    return handles;
  }
};

TEST_F(FastScheduleTest, OneTickFillsEveryFreePlaceAndAnEndIsCollectedAndRefilledAtOnce) {
  Queue(Images(10));
  Scheduler().Tick();
  EXPECT_EQ(Running(), 3);
  EXPECT_EQ(processes_->Processes.size(), 3U);

  // The end is noticed as it happens: no tick runs between.
  FinishWell(processes_->Processes.begin()->first);
  // Finish has already stored the result and refilled the free place by the time it returns: three
  // processes plus one make four.
  EXPECT_EQ(LibraryPaths().size(), 1);
  EXPECT_EQ(Running(), 3);
  EXPECT_EQ(processes_->Processes.size(), 4U);

  // With places already full a tick starts nothing more.
  Scheduler().Tick();
  EXPECT_EQ(processes_->Processes.size(), 4U);

  // Two free places after the limit is raised fill on the next tick.
  Settings.MaxThreads = 5;
  Scheduler().Tick();
  EXPECT_EQ(Running(), 5);
  EXPECT_EQ(processes_->Processes.size(), 6U);
}

TEST_F(FastScheduleTest, OffItKeepsOneStartPerTickAndWatchesNoEnd) {
  Settings.FastSchedule = 0;
  Queue(Images(10));
  Scheduler().Tick();
  EXPECT_EQ(Running(), 1);
  const std::int64_t handle = processes_->Processes.begin()->first;
  // Without the fast schedule no end callback is attached, so the finished helper still counts as
  // running until a tick looks.
  EXPECT_FALSE(processes_->Processes.at(handle).OnEnd);
  FinishWell(handle);
  EXPECT_EQ(Running(), 1);  // collected by the next tick only
  Scheduler().Tick();
  EXPECT_EQ(LibraryPaths().size(), 1);
}

TEST_F(FastScheduleTest, RowsAlreadyInTheLibraryUseUpTheTicksTriesOnly) {
  // Five queued files all stored already: each takes one of the tick's three
  // tries (one for each free place), so a tick stays short however many there are.
  Queue(Images(5));
  for (const QString& path : Images(5)) {
    FileRecord record;
    record.Name = QFileInfo(path).fileName();
    record.Folder = QStringLiteral("/photos/");
    record.Thumbnail = "JPEG bytes";
    record.Format = kFormatJpeg;
    ASSERT_GT(AddFileRecord(*Library().Database(), record), 0);
  }
  Scheduler().Tick();
  // Five rows less three tries leaves two; the second tick clears those.
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 2);
  Scheduler().Tick();
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
  EXPECT_TRUE(processes_->Processes.empty());
}

TEST_F(FastScheduleTest, TheResultsOfOnePassAreStoredInOneTransaction) {
  Settings.FastSchedule = 0;  // ends collected by the tick, all three at once
  Queue(Images(3));
  for (int tick = 0; tick < 3; ++tick) Scheduler().Tick();
  ASSERT_EQ(Running(), 3);
  for (const std::int64_t handle : RunningHandles()) FinishWell(handle);
  const QStringList statements = TransactionStatements([] { Scheduler().PollHelpers(); });
  // Three results share one BEGIN and one COMMIT. The extra parentheses keep the comma inside the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(statements, (QStringList{QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT")}));
  EXPECT_EQ(LibraryPaths().size(), 3);
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
}

TEST_F(FastScheduleTest, ABatchThatCannotBeCommittedLeavesItsImagesWaitingToRunAgain) {
  Settings.FastSchedule = 0;
  Queue(Images(2));
  for (int tick = 0; tick < 2; ++tick) Scheduler().Tick();
  ASSERT_EQ(Running(), 2);
  // A reference checked only at the commit, which every stored file breaks.
  SqlDatabase& library = *Library().Database();
  library.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
  // Storing a file also inserts a reference to Anchor row 99, which does not exist. Being
  // deferred, the reference lets each insert pass and makes only the COMMIT fail.
  library.Execute(
      QStringLiteral("CREATE TABLE Anchor (ID INTEGER PRIMARY KEY); CREATE TABLE Dangling (AnchorID INTEGER "
                     "REFERENCES Anchor(ID) DEFERRABLE INITIALLY DEFERRED); CREATE TRIGGER BreakCommit AFTER INSERT "
                     "ON Files BEGIN INSERT INTO Dangling VALUES (99); END"));
  // The names are gathered now because the entries leave the scheduler once they are polled.
  QStringList outputs;
  for (const auto& [id, entry] : Scheduler().Running()) outputs << entry->OutputFile << entry->OutputFile2;
  for (const std::int64_t handle : RunningHandles()) FinishWell(handle);
  Scheduler().PollHelpers();
  EXPECT_EQ(Running(), 0);
  EXPECT_TRUE(LibraryPaths().isEmpty());
  EXPECT_EQ(QueuedPaths(kQueueWaiting), Images(2));
  EXPECT_EQ(Library().Counts().PendingCount, 2);
  for (const QString& output : outputs) EXPECT_FALSE(FileExists(output)) << output.toStdString();
  // SQLite keeps a transaction open when its commit fails on a deferred key, so it takes a
  // rollback to get here. Without one, the next batch could not begin its own.
  EXPECT_FALSE(library.InTransaction());

  library.Execute(QStringLiteral("DROP TRIGGER BreakCommit"));
  for (int tick = 0; tick < 2; ++tick) Scheduler().Tick();
  for (const std::int64_t handle : RunningHandles()) FinishWell(handle);
  Scheduler().PollHelpers();
  EXPECT_EQ(LibraryPaths().size(), 2);
}

}  // namespace
