#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "EngineLibraryFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "database/Schema.h"

namespace {

using CrashSafetyTest = EngineLibraryTest;

constexpr int kRowsPerCommit = 25;

// Tells the parent how far the writer got, one line at a time.
void Report(int pipe, const QByteArray& line) {
  const QByteArray text = line + '\n';
  if (::write(pipe, text.constData(), static_cast<size_t>(text.size())) != text.size()) {
    ::_exit(2);
  }
}

void InsertFiles(SqlDatabase& db, int firstId, int count) {
  SqlStatement insert =
      db.Prepare(QStringLiteral("INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
                                " VALUES (?1, ?2, 1, ?3, 150, 150, 3, 4096, 1)"));
  for (int id = firstId; id < firstId + count; ++id) {
    insert.BindInt(1, id);
    insert.BindText(2, QStringLiteral("photo%1.jpg").arg(id));
    insert.BindBlob(3, QByteArray(4096, static_cast<char>(id)));
    insert.Step();
    insert.Reset();
  }
}

// The child process: the program's own connection, committing batches of rows
// and reporting each commit. With holdOpenTransaction it then starts one more
// transaction, writes far more than the page cache holds (so that uncommitted
// pages reach the file's log) and keeps writing until it is killed.
[[noreturn]] void RunWriter(int pipe, int commits, bool holdOpenTransaction) {
  try {
    if (!ConnectDatabase()) {
      ::_exit(3);
    }
    SqlDatabase& db = *Library().Database();
    db.Execute(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/crash/')"));
    int nextId = 1;
    for (int commit = 1; holdOpenTransaction ? commit <= commits : true; ++commit) {
      db.Begin();
      InsertFiles(db, nextId, kRowsPerCommit);
      db.Commit();
      nextId += kRowsPerCommit;
      Report(pipe, QByteArray::number(nextId - 1));
    }
    db.Begin();
    InsertFiles(db, nextId, 3000);
    Report(pipe, "open");
    for (nextId += 3000;; nextId += kRowsPerCommit) {
      InsertFiles(db, nextId, kRowsPerCommit);
    }
  } catch (...) {
    ::_exit(4);
  }
}

struct Outcome {
  int committedRows = 0;  // rows of the last commit the writer reported
  bool sawOpenTransaction = false;
};

// Starts the writer, reads its reports until the kill point and kills it.
Outcome RunAndKillWriter(int commitsBeforeKill, bool holdOpenTransaction) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    RunWriter(fds[1], commitsBeforeKill, holdOpenTransaction);
  }
  ::close(fds[1]);
  Outcome outcome;
  FILE* reports = ::fdopen(fds[0], "r");
  char line[64];
  int commits = 0;
  while (std::fgets(line, sizeof line, reports) != nullptr) {
    if (std::strncmp(line, "open", 4) == 0) {
      outcome.sawOpenTransaction = true;
      break;
    }
    outcome.committedRows = std::atoi(line);
    if (!holdOpenTransaction && ++commits >= commitsBeforeKill) {
      break;
    }
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::fclose(reports);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended with status " << status;
  return outcome;
}

TEST_F(CrashSafetyTest, KillInsideAWriteTransactionKeepsEveryCommittedRowAndNothingElse) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  const Outcome outcome = RunAndKillWriter(8, true);
  ASSERT_TRUE(outcome.sawOpenTransaction);
  EXPECT_EQ(outcome.committedRows, 8 * kRowsPerCommit);

  ASSERT_TRUE(ConnectDatabase());
  SqlDatabase& db = *Library().Database();
  EXPECT_EQ(QueryValue(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  EXPECT_EQ(CountRows(db, QStringLiteral("Files")), outcome.committedRows);
  EXPECT_EQ(QueryValue(db, QStringLiteral("SELECT max(ID) FROM Files")).toInt(), outcome.committedRows);
  // The library takes new rows after the crash.
  db.Execute(QStringLiteral("INSERT INTO Albums (Name) VALUES ('After the crash')"));
  EXPECT_TRUE(DisconnectDatabase());
}

TEST_F(CrashSafetyTest, KillWhileCommittingLeavesWholeTransactionsOnly) {
  for (const int commits : {1, 15, 40}) {
    Settings.DatabaseFile = path_ = testenv::MakeDir(QStringLiteral("crash")) + QStringLiteral("/Library.mdb");
    ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
    const Outcome outcome = RunAndKillWriter(commits, false);
    EXPECT_EQ(outcome.committedRows, commits * kRowsPerCommit);

    ASSERT_TRUE(ConnectDatabase()) << commits;
    SqlDatabase& db = *Library().Database();
    EXPECT_EQ(QueryValue(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The writer may have committed more after its last report, never part of one.
    const qint64 rows = CountRows(db, QStringLiteral("Files"));
    EXPECT_GE(rows, outcome.committedRows) << commits;
    EXPECT_EQ(rows % kRowsPerCommit, 0) << commits;
    EXPECT_TRUE(DisconnectDatabase());
  }
}

}  // namespace
