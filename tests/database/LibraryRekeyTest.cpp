#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>

#include "LibraryFixture.h"
#include "database/LibraryCompaction.h"
#include "database/LibraryFiles.h"
#include "database/Schema.h"
#include "shared/FileUtilities.h"

namespace {

const QString kNewKey = QStringLiteral("a password of the user's own");

class RekeyTest : public LibraryTest {
 protected:
  // A library of a few megabytes, so that a re-key takes long enough to be
  // interrupted at many points; its rows as text.
  QStringList MakeLibrary() {
    EXPECT_TRUE(CreateLibraryDatabase(path_, key_));
    auto db = OpenDirect();
    db->Begin();
    db->Execute(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/photos/')"));
    SqlStatement insert =
        db->Prepare(QStringLiteral("INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size,"
                                   " Format) VALUES (?1, ?2, 1, ?3, 150, 150, 3, 1000, 1)"));
    for (int id = 1; id <= 600; ++id) {
      insert.BindInt(1, id);
      insert.BindText(2, QStringLiteral("image%1.jpg").arg(id));
      insert.BindBlob(3, QByteArray(8000, static_cast<char>(id)));
      insert.Step();
      insert.Reset();
    }
    db->Commit();
    return Rows(*db);
  }

  static QStringList Rows(SqlDatabase& db) {
    QStringList rows;
    SqlStatement select = db.Prepare(QStringLiteral("SELECT ID, Name, hex(Thumb) FROM Files ORDER BY ID"));
    while (select.Step()) {
      rows << select.ColumnText(0) + select.ColumnText(1) + select.ColumnText(2);
    }
    return rows;
  }

  // The key among the two that opens the library now; empty when neither does.
  QString OpeningKey() const {
    for (const QString& key : {key_, kNewKey}) {
      try {
        OpenDirect(key);
        return key;
      } catch (...) {
      }
    }
    return {};
  }

  // Opens the library with its key and checks it whole: integrity and rows.
  void ExpectSound(const QString& key, const QStringList& rows, const std::string& where) const {
    auto db = OpenDirect(key);
    EXPECT_EQ(QueryValue(*db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << where;
    EXPECT_EQ(Rows(*db), rows) << where;
  }
};

TEST_F(RekeyTest, NewKeyOpensTheLibraryAndTheOldOneNoLonger) {
  const QStringList rows = MakeLibrary();
  RekeyLibraryFile(path_, key_, kNewKey);
  EXPECT_EQ(ErrorNumberOf([&] { OpenDirect(key_); }), kSqlErrNotADatabase);
  ExpectSound(kNewKey, rows, "re-keyed");
  EXPECT_EQ(testenv::PermissionBits(path_), 0600);
  EXPECT_FALSE(QFileInfo::exists(CompactionCopyPath(path_)));
  // And back.
  RekeyLibraryFile(path_, kNewKey, key_);
  ExpectSound(key_, rows, "back");
}

TEST_F(RekeyTest, WrongKeyOrALibraryOpenElsewhereChangesNothing) {
  MakeLibrary();
  const QByteArray bytes = ReadFileBytes(path_);
  EXPECT_EQ(ErrorNumberOf([&] { RekeyLibraryFile(path_, QStringLiteral("not the key"), kNewKey); }),
            kSqlErrNotADatabase);
  EXPECT_EQ(ReadFileBytes(path_), bytes);
  {
    auto elsewhere = OpenDirect();
    EXPECT_EQ(ErrorNumberOf([&] { RekeyLibraryFile(path_, key_, kNewKey); }), kSqlErrLocked);
  }
  EXPECT_EQ(OpeningKey(), key_);
  EXPECT_EQ(ReadFileBytes(path_), bytes);
}

// A child process that re-keys the library. With stopWhenHeld it writes one
// line when the re-keyed copy is complete beside the library, just before it
// replaces it, and waits there to be killed.
pid_t StartRekey(const QString& path, const QString& key, bool stopWhenHeld, int reportPipe) {
  const pid_t child = ::fork();
  if (child != 0) {
    return child;
  }
  try {
    RekeyLibraryFile(path, key, kNewKey, [&] {
      if (!stopWhenHeld) {
        return;
      }
      if (::write(reportPipe, "held\n", 5) != 5) {
        ::_exit(2);
      }
      for (;;) {
        ::pause();
      }
    });
    ::_exit(0);
  } catch (...) {
    ::_exit(3);
  }
}

// Kills the child and returns whether it was still running then.
bool KillChild(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(RekeyTest, KilledJustBeforeTheReplacementLeavesTheOldKey) {
  const QStringList rows = MakeLibrary();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = StartRekey(path_, key_, true, fds[1]);
  ::close(fds[1]);
  FILE* reports = ::fdopen(fds[0], "r");
  char line[16] = {};
  ASSERT_NE(std::fgets(line, sizeof line, reports), nullptr);
  std::fclose(reports);
  EXPECT_STREQ(line, "held\n");
  // The complete copy with the new key lies beside the library.
  EXPECT_TRUE(QFileInfo::exists(CompactionCopyPath(path_)));
  EXPECT_TRUE(KillChild(child));
  EXPECT_EQ(OpeningKey(), key_);
  ExpectSound(key_, rows, "killed before the rename");
  // A later re-key replaces the copy left behind and completes.
  RekeyLibraryFile(path_, key_, kNewKey);
  ExpectSound(kNewKey, rows, "re-keyed after the kill");
  EXPECT_FALSE(QFileInfo::exists(CompactionCopyPath(path_)));
}

TEST_F(RekeyTest, KilledAtAnyMomentLeavesTheOldKeyOrTheNewOneNeverNeither) {
  const QStringList rows = MakeLibrary();
  // How long one whole re-key takes here, measured on the way there and back.
  QElapsedTimer clock;
  clock.start();
  RekeyLibraryFile(path_, key_, kNewKey);
  RekeyLibraryFile(path_, kNewKey, key_);
  const qint64 wholeMs = std::max<qint64>(clock.elapsed() / 2, 10);

  int oldKey = 0;
  int newKey = 0;
  constexpr int kKills = 12;
  for (int kill = 0; kill < kKills; ++kill) {
    const QString before = OpeningKey();
    ASSERT_FALSE(before.isEmpty());
    const pid_t child = StartRekey(path_, before, false, -1);
    // Spread over twice the measured run, so that a machine slowed down by
    // other work still sees kills on both sides of the replacement.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * wholeMs * (kill + 1) / kKills));
    KillChild(child);
    const QString after = OpeningKey();
    ASSERT_FALSE(after.isEmpty()) << "neither key opens the library after kill " << kill;
    ExpectSound(after, rows, "kill " + std::to_string(kill));
    ++(after == key_ ? oldKey : newKey);
    // The next round re-keys from whichever key the library has now.
    if (after == kNewKey) {
      RekeyLibraryFile(path_, kNewKey, key_);
    }
  }
  // The kills fell both before and after the replacement.
  EXPECT_GT(oldKey, 0);
  EXPECT_GT(newKey, 0);
}

}  // namespace
