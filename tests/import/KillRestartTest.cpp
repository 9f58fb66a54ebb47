/*
 * Starts the real program as a child process on a library prepared here, kills it during an
 * import, starts it again and checks the outcome from outside. SetUp gives the program its own
 * home, settings, library and temporary folder through environment variables; QueuePhotos fills
 * the queue before the first Start. From then on the test only watches: Counts reads the library
 * over a second connection, and RunFolders and TemporaryFiles look at the disk. Both runs share
 * one environment, so the second finds what the first left.
 */
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "ImportImages.h"
#include "TestEnvironment.h"
#include "app/Startup.h"
#include "core/ApplicationState.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/QueueRecords.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"
#include "platform/RegistryStore.h"

// The real Lumenstack, without a display, killed (SIGKILL) in the middle of an
// import and started again: every photo ends up in the library or failed, none
// stays "processing", and nothing of the killed run stays in the temporary
// folder. LUMENSTACK_KILL_PHOTOS sets the number of photos (default 40).
namespace {

using namespace std::chrono_literals;

int PhotoCount() {
  // An unset or unreadable variable comes back as 0, which, like a negative number, leads to the
  // default.
  const int count = qEnvironmentVariableIntValue("LUMENSTACK_KILL_PHOTOS");
  return count > 0 ? count : 40;
}

// Counts of the library's files and queue rows.
struct LibraryCounts {
  int files = 0;
  int waiting = 0;
  int processing = 0;
  int failed = 0;
};

// GoogleTest finds this overload by the argument's type, and PrintToString uses it in the messages
// below.
void PrintTo(const LibraryCounts& c, std::ostream* os) {
  *os << "files " << c.files << ", waiting " << c.waiting << ", processing " << c.processing << ", failed " << c.failed;
}

class KillRestart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InitApplication()); }

  void SetUp() override {
    const QString root = testenv::MakeDir(QStringLiteral("program"));
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR"}) {
      const QString folder = root + QLatin1Char('/') + QLatin1String(name);
      // Every place the program could keep files in lies below the test's own folder, so the
      // user's real settings and library stay out of it.
      ASSERT_TRUE(QDir().mkpath(folder));
      // Owner-only rights, which XDG_RUNTIME_DIR is required to have.
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      environment_.insert(QLatin1String(name), folder);
    }
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    temporary_ = environment_.value(QStringLiteral("TMPDIR"));
    log_ = root + QStringLiteral("/program.log");
    // Set before WriteSettings, which stores this path for the program to connect to.
    library_ = environment_.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/Lumenstack.mdb");
    WriteSettings(environment_.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/Lumenstack/registry"));
    ASSERT_TRUE(CreateLibraryDatabase(library_, Settings.DatabasePassword));
  }

  void TearDown() override {
    // The watching connection is closed first, then a program that an early failure left running
    // is ended.
    watch_.reset();
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished();
    }
  }

  // The program's settings: the library connected at start-up, no splash, no
  // update check, three Helper processes at once.
  void WriteSettings(const QString& store) {
    // The settings routines work on whichever store is installed, so the program's store is
    // swapped in for the writes and the previous one put back at the end.
    std::unique_ptr<RegistryStore> previous = InstallRegistry(std::make_unique<RegistryStore>(store));
    const QString key = SettingsKeyPath();
    ASSERT_TRUE(EnsureKey(key));
    const auto write = [&](int constant, const QVariant& value) {
      ASSERT_TRUE(WriteValue(key, GetConst(constant), value, RegValueType::String)) << constant;
    };
    write(ConstId::SettingDatabaseFile, library_);
    write(ConstId::SettingConnectAtStartup, 1);
    write(ConstId::SettingMaxThreads, 3);
    write(ConstId::SettingCheckUpdates, 0);
    write(ConstId::SettingShowSplash, 0);
    write(ConstId::SettingFirstStart, 0);
    InstallRegistry(std::move(previous));
  }

  void QueuePhotos(int count) {
    const QString folder = testenv::MakeDir(QStringLiteral("photos"));
    // Encoded once and written under each name, so all photos hold the same picture.
    const QByteArray photo = importimages::Picture(1600, 1200, "jpeg");
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      // Padded to four digits: photo0000.jpg, photo0001.jpg and so on.
      paths << folder + QStringLiteral("/photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
      ASSERT_TRUE(importimages::Write(paths.last(), photo));
    }
    // This connection is local and closes on return, before the program opens the library.
    SqlDatabase library(library_, Settings.DatabasePassword, SqlOpenMode::OpenExisting);
    ASSERT_TRUE(QueueAddFiles(library, paths, kQueueWaiting, true));
  }

  void Start() {
    program_.setProcessEnvironment(environment_);
    // Appending keeps the output of the killed run when the second one starts.
    program_.setStandardOutputFile(log_, QIODevice::Append);
    program_.setStandardErrorFile(log_, QIODevice::Append);
    program_.start(testenv::BinDir() + QStringLiteral("/Lumenstack"), {});
    ASSERT_TRUE(program_.waitForStarted());
  }

  void Kill() {
    program_.kill();
    // Waiting makes sure the process is gone, and its locks with it, before the files are looked
    // at or the next run starts.
    ASSERT_TRUE(program_.waitForFinished());
  }

  LibraryCounts Counts() {
    // One connection for every look: opening the encrypted file costs its key
    // derivation each time.
    if (!watch_) {
      watch_ = std::make_unique<SqlDatabase>(library_, Settings.DatabasePassword, SqlOpenMode::OpenExisting);
    }
    const auto count = [&](const QString& sql) {
      SqlStatement statement = watch_->Prepare(sql);
      // -1 marks a query that gave no row, so it cannot pass for a finished queue, which needs 0.
      return statement.Step() ? statement.ColumnInt(0) : -1;
    };
    LibraryCounts counts;
    counts.files = count(QStringLiteral("SELECT count(*) FROM Files"));
    counts.waiting = count(QStringLiteral("SELECT count(*) FROM Queue WHERE Status = 1"));
    counts.processing = count(QStringLiteral("SELECT count(*) FROM Queue WHERE Status = 2"));
    counts.failed = count(QStringLiteral("SELECT count(*) FROM Queue WHERE Status = 3"));
    return counts;
  }

  // Polls the library until the condition holds; false after the time-out or
  // when the program has ended.
  bool WaitFor(const std::function<bool(const LibraryCounts&)>& condition, std::chrono::seconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < std::chrono::milliseconds(timeout).count()) {
      if (program_.state() == QProcess::NotRunning) {
        return false;
      }
      if (condition(Counts())) {
        return true;
      }
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The run folders in the program's temporary folder, and every file in them.
  QStringList RunFolders() const {
    // The folder name carries the effective user number, which the child process shares with this
    // test.
    const QString parent = temporary_ + QStringLiteral("/lumenstack-") + QString::number(::geteuid());
    QStringList folders;
    for (const QString& name : QDir(parent).entryList({QStringLiteral("run-*")}, QDir::Dirs)) {
      folders << parent + QLatin1Char('/') + name;
    }
    return folders;
  }
  QStringList TemporaryFiles() const {
    QStringList files;
    // Hidden is needed for the .lock file, System for links without a target. The paths are
    // returned relative to the temporary folder, with a leading slash.
    QDirIterator it(temporary_, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      files << it.next().mid(temporary_.size());
    }
    files.sort();
    return files;
  }

  QProcessEnvironment environment_;
  QString temporary_;
  QString log_;
  QString library_;
  QProcess program_;
  // Opened by the first call of Counts and kept across the kill and the restart.
  std::unique_ptr<SqlDatabase> watch_;
};

TEST_F(KillRestart, AKilledImportEndsWithEveryPhotoStoredOrFailedAndNothingLeftBehind) {
  const int photos = PhotoCount();
  QueuePhotos(photos);
  Start();
  // Killed with a quarter stored, at a moment when a Helper runs.
  ASSERT_TRUE(WaitFor([&](const LibraryCounts& c) { return c.files >= photos / 4 && c.processing > 0; }, 120s))
      << ::testing::PrintToString(Counts()) << "; log " << log_.toStdString();
  Kill();
  const LibraryCounts killed = Counts();
  const QStringList killedRuns = RunFolders();
  // The killed program had no chance to remove its run folder, so exactly one must be there; its
  // name is kept for the check after the restart.
  ASSERT_EQ(killedRuns.size(), 1);
  std::cout << "killed: " << ::testing::PrintToString(killed) << '\n';
  EXPECT_LT(killed.files, photos);

  Start();
  // Rows the killed run left in processing must be taken up again by the second run, or this wait
  // runs out. It allows one second per photo, 40 seconds for the default.
  ASSERT_TRUE(
      WaitFor([](const LibraryCounts& c) { return c.waiting == 0 && c.processing == 0; }, std::chrono::seconds(photos)))
      << ::testing::PrintToString(Counts());
  const LibraryCounts done = Counts();
  std::cout << "after the restart: " << ::testing::PrintToString(done) << '\n';
  // The first check finds lost or doubled photos. The second is stricter: the photos caught by the
  // kill must be stored as well, not end as failed.
  EXPECT_EQ(done.files + done.failed, photos);
  EXPECT_EQ(done.files, photos);
  // The second run must clear away the folder of the killed one, and hold just one of its own.
  EXPECT_FALSE(QFileInfo::exists(killedRuns[0]));
  ASSERT_EQ(RunFolders().size(), 1);
  // Nothing but the lock of the run folders' parent and the live run's own.
  const QString live = RunFolders()[0].mid(temporary_.size());
  // In sorted order, as TemporaryFiles returns it: the dot of .lock comes before the r of the run
  // folder's name.
  EXPECT_EQ(TemporaryFiles(),
            (QStringList{QFileInfo(live).path() + QStringLiteral("/.lock"), live + QStringLiteral("/run.lock")}));
  Kill();
}

}  // namespace
