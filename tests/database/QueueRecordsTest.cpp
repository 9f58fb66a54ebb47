/*
 * Exercises the queue functions against a real library file made anew for each test, and checks
 * the outcome mostly with plain SQL rather than with the functions under test. Paths enter the
 * queue through the add calls, a take moves a waiting row to processing under a run id, and rows
 * are then settled, retried, deleted or released. Where commits or locks matter, a second
 * connection from OpenDirect watches or blocks the same file. Error reports are read from recorded
 * dialogs, so WatchReports has to come before the call whose report OnlyReport reads.
 */
#include <set>
#include <vector>

#include <QElapsedTimer>
#include <QStringList>

#include "RecordsFixture.h"
#include "core/TextIds.h"
#include "database/QueueRecords.h"
#include "database/SchemaTables.h"
#include "platform/Dialogs.h"

namespace {

// The run of Lumenstack that takes rows in these tests.
const QString kRun = QStringLiteral("/tmp/lumenstack-0/run-test");

class QueueRecordsTest : public RecordsTest {
 protected:
  // Count puts its argument right after "SELECT count(*) FROM ", so table and condition travel as
  // one text; a status of 3 runs "SELECT count(*) FROM Queue WHERE Status = 3".
  qint64 QueueRows(int status) { return Count(QStringLiteral("Queue WHERE Status = ") + QString::number(status)); }

  // The paths of every queue row, as the queue gives them back.
  QStringList QueuedPaths() {
    // Folders are stored with their closing slash, so joining the two columns gives the full path
    // back: "/photos/2/" and "img250.jpg". Sorting by ID gives the order of insertion, which lets
    // tests compare the result directly with the list they queued.
    SqlStatement rows = Library().Prepare(QStringLiteral(
        "SELECT Paths.Folder || Queue.File FROM Queue INNER JOIN Paths ON Queue.PathID = Paths.ID ORDER BY Queue.ID"));
    QStringList paths;
    while (rows.Step()) {
      paths << rows.ColumnText(0);
    }
    return paths;
  }

  // Rows of a status taken by the run.
  int RowsOfRun(const QString& runId, int status) {
    SqlStatement count = Library().Prepare(QStringLiteral("SELECT count(*) FROM Queue WHERE RunID = ? AND Status = ?"));
    count.BindText(1, runId);
    count.BindInt(2, status);
    // A count always yields a row, even for no matches. The -1 equals no expected count, so a
    // failed step can't pass for zero rows.
    return count.Step() ? count.ColumnInt(0) : -1;
  }

  // Puts 100 files in each folder, with neighbours sharing one: index 250 gives
  // "/photos/2/img250.jpg", and 2500 paths spread over 25 folders.
  static QStringList ManyPaths(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      paths << QStringLiteral("/photos/%1/img%2.jpg").arg(i / 100).arg(i);
    }
    return paths;
  }
};

TEST_F(QueueRecordsTest, DuplicatesFollowIgnoreDuplicates) {
  ASSERT_GT(AddFileRecord(Library(), Image(QStringLiteral("/lib/"), QStringLiteral("stored.jpg"))), 0);
  const QString stored = QStringLiteral("/lib/stored.jpg");
  const QString fresh = QStringLiteral("/lib/fresh.jpg");
  struct Case {
    const char* name;
    QString path;
    // Queues the same path once before the calls under test, so that the duplicate is in the queue
    // instead of in the library.
    bool queueFirst;
    bool ignoreDuplicates;
    bool result;
    qint64 rows;
  };
  const Case cases[] = {
      {"in library, ignored", stored, false, true, true, 0},
      {"in library, refused", stored, false, false, false, 0},
      {"queued twice, ignored", fresh, true, true, true, 1},
      {"queued twice, refused", fresh, true, false, false, 1},
  };
  for (const Case& c : cases) {
    // Only the queue is emptied, so every case starts with no rows while stored.jpg stays a file
    // of the library.
    Library().Execute(QStringLiteral("DELETE FROM Queue"));
    if (c.queueFirst) {
      ASSERT_TRUE(QueueAddFile(Library(), c.path, kQueueWaiting, false)) << c.name;
    }
    EXPECT_EQ(QueueAddFile(Library(), c.path, kQueueWaiting, c.ignoreDuplicates), c.result) << c.name;
    EXPECT_EQ(Rows(QStringLiteral("Queue")), c.rows) << c.name;
    // The bulk call meets the queue as the single call left it. That works because neither call
    // may add a row in these cases, so the same expected count holds after both.
    EXPECT_EQ(QueueAddFiles(Library(), {c.path}, kQueueWaiting, c.ignoreDuplicates), c.result) << c.name;
    EXPECT_EQ(Rows(QStringLiteral("Queue")), c.rows) << c.name;
  }

  // Refusing a file of the library reports the path after constant 424 (one)
  // and 425 (bulk).
  WatchReports();
  EXPECT_FALSE(QueueAddFile(Library(), stored, kQueueWaiting, false));
  EXPECT_EQ(OnlyReport(), std::make_pair(ReportTitle(ConstId::ReportQueueAddFile, kRaisedErrorNumber),
                                         GetConst(ConstId::FileAlreadyInLibrary) + stored));
  // Clears the first report, as OnlyReport expects exactly one box.
  WatchReports();
  // The path at fault comes second, so the report has to name the stored file and not simply the
  // first path of the batch.
  EXPECT_FALSE(QueueAddFiles(Library(), {QStringLiteral("/lib/new.jpg"), stored}, kQueueWaiting, false));
  EXPECT_EQ(OnlyReport(), std::make_pair(ReportTitle(ConstId::ReportQueueAddFiles, kRaisedErrorNumber),
                                         GetConst(ConstId::BatchFileAlreadyInLibrary) + stored));
}

TEST_F(QueueRecordsTest, BulkQueueingCommitsEveryThousandPaths) {
  const QStringList paths = ManyPaths(2500);
  // Another connection sees committed rows only, so its counts show where the batches end while
  // Library() is still in a transaction.
  auto observer = OpenDirect();
  std::vector<int> percents;
  // One slot for each percent from 0 to 100. A slot still at -1 means that percent was never
  // reported, which can't be confused with a count of 0.
  std::vector<qint64> committedAt(101, -1);
  const bool added = QueueAddFiles(Library(), paths, kQueueWaiting, true, [&](int percent) {
    percents.push_back(percent);
    committedAt[percent] = CountRows(*observer, QStringLiteral("Queue"));
  });
  ASSERT_TRUE(added);

  // What another connection sees while the run goes on: the batches of 1000.
  EXPECT_EQ(committedAt[0], 0);
  // One percent of 2500 paths is 25, so 39 falls on path 975 and 40 on path 1000. The commit of
  // the thousandth path has to come before its progress call, or slot 40 would still hold 0.
  EXPECT_EQ(committedAt[39], 0);     // path 975
  EXPECT_EQ(committedAt[40], 1000);  // path 1000
  EXPECT_EQ(committedAt[79], 1000);
  EXPECT_EQ(committedAt[80], 2000);
  EXPECT_EQ(committedAt[100], 2000);  // the last batch commits after the loop
  EXPECT_EQ(CountRows(*observer, QStringLiteral("Queue")), 2500);
  EXPECT_FALSE(Library().InTransaction());

  // The bar starts at 0 and then moves at most 100 times, always forward.
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), 0);
  // The opening 0 is not counted as a move. The size is unsigned, and the check for an empty list
  // above keeps this subtraction from wrapping.
  EXPECT_LE(percents.size() - 1, 100u);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(QueuedPaths(), paths);
  EXPECT_EQ(Rows(QStringLiteral("Paths")), 25);
}

TEST_F(QueueRecordsTest, FailedBulkRunKeepsEarlierBatchesOnly) {
  QStringList paths = ManyPaths(2500);
  // Index 1500 lies in folder 1500 / 100 = 15 and in the middle of the second batch, so 500 new
  // rows precede the failure inside that batch.
  ASSERT_GT(AddFileRecord(Library(), Image(QStringLiteral("/photos/15/"), QStringLiteral("img1500.jpg"))), 0);
  EXPECT_FALSE(QueueAddFiles(Library(), paths, kQueueWaiting, false));
  // The first batch was committed before the failure and stays. The 500 rows of the second batch
  // are rolled back with it, and the third batch is never begun.
  EXPECT_EQ(Rows(QStringLiteral("Queue")), 1000);
  EXPECT_FALSE(Library().InTransaction());
  EXPECT_EQ(QueuedPaths(), paths.mid(0, 1000));

  // The same list with ignoreDuplicates skips the stored file and the queued ones.
  EXPECT_TRUE(QueueAddFiles(Library(), paths, kQueueWaiting, true));
  // Only the stored file is missing from the 2499 rows. The first 1000 keep their ids and the
  // others follow in list order, so sorting by ID still matches the list.
  paths.removeAt(1500);
  EXPECT_EQ(QueuedPaths(), paths);
}

TEST_F(QueueRecordsTest, FoldersAreLookedUpPerRunAndKeptApartByCase) {
  const QStringList paths = {
      QStringLiteral("/a/1.jpg"), QStringLiteral("/a/2.jpg"), QStringLiteral("/b/1.jpg"), QStringLiteral("/a/3.jpg"),
      QStringLiteral("/A/1.jpg"), QStringLiteral("/a/A.JPG"), QStringLiteral("/a/a.jpg"), QStringLiteral("/A/1.jpg"),
  };
  int folderLookUps = 0;
  Library().SetStatementTrace([&folderLookUps](const QString& sql) {
    // The text must match the statement exactly; a look-up worded differently would not be
    // counted.
    if (sql == QLatin1String("SELECT ID FROM Paths WHERE Folder = ?")) ++folderLookUps;
  });
  ASSERT_TRUE(QueueAddFiles(Library(), paths, kQueueWaiting, true));
  // The tracer refers to a local counter, while the connection belongs to the fixture and outlives
  // this function, so the tracer is removed before the counter goes.
  Library().SetStatementTrace({});
  // One look-up per run of equal folders: a, b, a, A, a, A.
  EXPECT_EQ(folderLookUps, 6);
  QStringList unique = paths;
  // The last path repeats the fifth exactly and is skipped. "A.JPG" and "a.jpg" differ in case, so
  // both keep a row.
  unique.removeLast();
  EXPECT_EQ(QueuedPaths(), unique);
  EXPECT_EQ(Rows(QStringLiteral("Paths")), 3);

  // "/B/" is not the stored "/b/", so it becomes a fourth folder.
  ASSERT_TRUE(QueueAddFile(Library(), QStringLiteral("/B/1.jpg"), kQueueWaiting, false));
  EXPECT_EQ(Rows(QStringLiteral("Paths")), 4);
}

TEST_F(QueueRecordsTest, TakeNextChoosesAmongWaitingRowsAtRandom) {
  QString path;
  std::int32_t id = 0;
  EXPECT_FALSE(QueueTakeNext(Library(), kRun, path, id));
  EXPECT_TRUE(path.isEmpty());

  // One waiting row among rows of other states is always the one taken.
  ASSERT_TRUE(
      QueueAddFiles(Library(), {QStringLiteral("/q/failed.jpg"), QStringLiteral("/q/busy.jpg")}, kQueueFailed, false));
  Library().Execute(QStringLiteral("UPDATE Queue SET Status = 2 WHERE File = 'busy.jpg'"));
  ASSERT_TRUE(QueueAddFile(Library(), QStringLiteral("/q/only.jpg"), kQueueWaiting, false));
  ASSERT_TRUE(QueueTakeNext(Library(), kRun, path, id));
  EXPECT_EQ(path, QStringLiteral("/q/only.jpg"));
  // Reading the status through the returned id ties that id to the row whose path came back.
  EXPECT_EQ(QueryValue(Library(), QStringLiteral("SELECT Status FROM Queue WHERE ID = ") + QString::number(id)).toInt(),
            kQueueProcessing);
  const qint64 before = Rows(QStringLiteral("Queue"));
  EXPECT_FALSE(QueueTakeNext(Library(), kRun, path, id));
  EXPECT_EQ(Rows(QStringLiteral("Queue")), before);
  EXPECT_EQ(QueueRows(kQueueFailed), 1);

  // Five waiting rows are all taken, once each, not always in one order.
  std::set<QString> firsts;
  // If each of the five rows is equally likely to come first, the chance that all 20 rounds start
  // with the same one is 1 in 5 to the power of 19, about 19 trillion, so the random order hardly
  // ever fails this test.
  for (int round = 0; round < 20; ++round) {
    Library().Execute(QStringLiteral("DELETE FROM Queue"));
    ASSERT_TRUE(QueueAddFiles(Library(), ManyPaths(5), kQueueWaiting, false));
    std::set<QString> taken;
    // Ends because a taken row is no longer waiting.
    while (QueueTakeNext(Library(), kRun, path, id)) {
      taken.insert(path);
      if (taken.size() == 1) {
        firsts.insert(path);
      }
    }
    EXPECT_EQ(taken.size(), 5u);
  }
  EXPECT_GT(firsts.size(), 1u);
}

TEST_F(QueueRecordsTest, RowsBeingProcessedAreNeitherWaitingNorFailed) {
  ASSERT_TRUE(QueueAddFiles(Library(), ManyPaths(6), kQueueWaiting, false));
  // A new library hands out ids from 1, so after these two updates rows 1 and 2 are processing, 3
  // and 4 failed, and 5 and 6 waiting.
  Library().Execute(QStringLiteral("UPDATE Queue SET Status = 2 WHERE ID <= 2"));
  Library().Execute(QStringLiteral("UPDATE Queue SET Status = 3 WHERE ID IN (3, 4)"));
  EXPECT_EQ(CountQueuePending(Library()), 2);
  EXPECT_EQ(CountQueueFailed(Library()), 2);

  ASSERT_TRUE(QueueRetryFailed(Library()));
  EXPECT_EQ(CountQueuePending(Library()), 4);
  EXPECT_EQ(CountQueueFailed(Library()), 0);
  EXPECT_TRUE(QueueRetryFailed(Library()));  // nothing failed: succeeds, changes nothing
  EXPECT_EQ(CountQueuePending(Library()), 4);

  // Row 5 fails and is cleared, then row 6 is deleted. That leaves 3 and 4 waiting, and 1 and 2
  // still processing.
  ASSERT_TRUE(QueueSetStatus(Library(), 5, kQueueFailed));
  ASSERT_TRUE(QueueClearFailed(Library()));
  EXPECT_EQ(Rows(QStringLiteral("Queue")), 5);
  ASSERT_TRUE(QueueDelete(Library(), 6));
  EXPECT_EQ(CountQueuePending(Library()), 2);

  QString path;
  std::int32_t id = 0;
  while (QueueTakeNext(Library(), kRun, path, id)) {
    EXPECT_GT(id, 2);
  }
  EXPECT_EQ(QueueRows(kQueueProcessing), 4);
  EXPECT_EQ(CountQueuePending(Library()), 0);
  EXPECT_EQ(CountQueueFailed(Library()), 0);
}

// Rows a run took and never finished wait again once that run has ended;
// another run's rows stay its own. The counts follow.
TEST_F(QueueRecordsTest, RowsOfEndedRunsWaitAgainAndRowsOfLiveRunsStay) {
  ASSERT_TRUE(QueueAddFiles(Library(), ManyPaths(7), kQueueWaiting, false));
  const QString ended = QStringLiteral("/tmp/lumenstack-0/run-ended");
  const QString alive = QStringLiteral("/tmp/lumenstack-0/run-alive");
  QString path;
  std::int32_t id = 0;
  std::int32_t aliveRow = 0;
  // Of the seven rows two go to each of the ended and alive runs and one to kRun. The update below
  // takes a sixth, which leaves one waiting. aliveRow ends up as the last row the live run took.
  for (const QString& run : {ended, ended, alive, alive, kRun}) {
    ASSERT_TRUE(QueueTakeNext(Library(), run, path, id));
    aliveRow = run == alive ? id : aliveRow;
  }
  EXPECT_EQ(RowsOfRun(ended, kQueueProcessing), 2);
  // A row taken by a program that recorded no run.
  Library().Execute(
      QStringLiteral("UPDATE Queue SET Status = 2 WHERE Status = 1 AND ID = (SELECT min(ID) FROM Queue "
                     "WHERE Status = 1)"));
  EXPECT_EQ(CountQueuePending(Library()), 1);

  QStringList asked;
  // Every run except alive counts as ended, kRun included.
  const auto runEnded = [&](const QString& runId) {
    asked << runId;
    return runId != alive;
  };
  // Two rows of ended, one of kRun and the one without a run are put back.
  EXPECT_EQ(QueueReleaseEndedRuns(Library(), runEnded), 4);
  asked.sort();
  // Six rows are processing, yet each distinct run is asked about once, and so is the missing run
  // id. Sorting both lists leaves the order of the questions open.
  QStringList runs{QString(), ended, kRun, alive};
  runs.sort();
  EXPECT_EQ(asked, runs);
  EXPECT_EQ(CountQueuePending(Library()), 5);
  EXPECT_EQ(QueueRows(kQueueProcessing), 2);
  EXPECT_EQ(RowsOfRun(alive, kQueueProcessing), 2);
  EXPECT_EQ(QueryValue(Library(), QStringLiteral("SELECT count(*) FROM Queue WHERE Status = 1 AND RunID IS NOT NULL"))
                .toInt(),
            0);
  // Nothing more to put back.
  EXPECT_EQ(QueueReleaseEndedRuns(Library(), runEnded), 0);

  // A row settled by the scheduler forgets its run.
  ASSERT_TRUE(QueueSetStatus(Library(), aliveRow, kQueueFailed));
  EXPECT_TRUE(QueryValue(Library(), QStringLiteral("SELECT RunID FROM Queue WHERE ID = ") + QString::number(aliveRow))
                  .isNull());
}

TEST_F(QueueRecordsTest, MissingRowsAndLockedLibraryFailAsTheyShould) {
  WatchReports();
  EXPECT_FALSE(QueueSetStatus(Library(), 99, kQueueFailed));
  EXPECT_EQ(OnlyReport(), std::make_pair(ReportTitle(ConstId::ReportQueueSetStatus, kRaisedErrorNumber),
                                         GetConst(ConstId::QueueEntryMissing)));

  // Another program holding the write lock: no row, and no report.
  ASSERT_TRUE(QueueAddFile(Library(), QStringLiteral("/q/a.jpg"), kQueueWaiting, false));
  auto other = OpenDirect();
  other->Begin();
  WatchReports();
  QString path;
  std::int32_t id = 0;
  // The window thread's tick gives up at once instead of waiting out the
  // connection's lock timeout.
  QElapsedTimer tick;
  tick.start();
  EXPECT_FALSE(QueueTakeNext(Library(), kRun, path, id));
  // Waiting out the lock would take the whole timeout, so a limit of one fifth tells giving up at
  // once from waiting, with some room for a slow machine.
  EXPECT_LT(tick.elapsed(), kSqlBusyTimeoutMs / 5);
  EXPECT_TRUE(dialogs_->Shown().empty());
  EXPECT_FALSE(Library().InTransaction());
  other->Rollback();
  // The refused take left the row waiting, so it can be taken once the lock is gone.
  EXPECT_TRUE(QueueTakeNext(Library(), kRun, path, id));

  // Nothing works without a library, and nothing raises.
  Library().Close();
  Settings.DebugMode = 0;
  EXPECT_FALSE(QueueTakeNext(Library(), kRun, path, id));
  EXPECT_FALSE(QueueAddFile(Library(), QStringLiteral("/q/b.jpg"), kQueueWaiting, true));
  EXPECT_FALSE(QueueAddFiles(Library(), {QStringLiteral("/q/b.jpg")}, kQueueWaiting, true));
  EXPECT_EQ(CountQueuePending(Library()), 0);
  EXPECT_FALSE(QueueDelete(Library(), 1));
}

TEST_F(QueueRecordsTest, NamesWithStatementCharactersAreStoredAsTyped) {
  const QStringList paths = {
      QStringLiteral("/in/") + kQuoteName + QStringLiteral(".jpg"),
      QStringLiteral("/in/") + kDropName + QStringLiteral(".jpg"),
      QStringLiteral("/") + kQuoteName + QStringLiteral("/") + kDropName,
  };
  // Two names go through the bulk call and one through the single call, so both ways of storing
  // are covered. The third path has such characters in its folder as well as in its file name.
  ASSERT_TRUE(QueueAddFiles(Library(), paths.mid(0, 2), kQueueWaiting, false));
  ASSERT_TRUE(QueueAddFile(Library(), paths[2], kQueueWaiting, false));
  EXPECT_EQ(QueuedPaths(), paths);
  QString path;
  std::int32_t id = 0;
  std::set<QString> taken;
  while (QueueTakeNext(Library(), kRun, path, id)) {
    taken.insert(path);
  }
  EXPECT_EQ(taken, std::set<QString>(paths.begin(), paths.end()));
}

// Records which boxes were shown while the library had a transaction open.
class TransactionWatchingDialogs : public Dialogs {
 public:
  explicit TransactionWatchingDialogs(SqlDatabase& library) : library_(library) {}
  MessageAnswer ShowMessage(MessageIcon, const QString& title, const QString&, MessageButtons buttons) override {
    // The transaction state has to be read while the box is being shown, as it may have changed by
    // the time the test looks at the list.
    Shown << title + (library_.InTransaction() ? QStringLiteral(" inside") : QStringLiteral(" after"));
    return DefaultAnswer(buttons);
  }
  QStringList ChooseFiles(const QString&, const QString&, const QString&) override { return {}; }
  QString ChooseFolder(const QString&, const QString&) override { return {}; }

  QStringList Shown;

 private:
  SqlDatabase& library_;
};

TEST_F(QueueRecordsTest, DeepFoldersAreQueuedAndAFolderTooLongCostsOnlyItsFiles) {
  // One slash and 300 times the 12 characters of "deep folder/" make 3601 characters.
  const QString deep = QLatin1Char('/') + QStringLiteral("deep folder/").repeated(300);
  // With its two slashes this folder is three characters longer than kPathTextSize.
  const QString tooLong = QLatin1Char('/') + QString(kPathTextSize + 1, QLatin1Char('x')) + QLatin1Char('/');
  Settings.DebugMode = 1;
  // InstallDialogs takes ownership; the reference is kept so that the test can still read the
  // recorded titles.
  auto& dialogs = *new TransactionWatchingDialogs(Library());
  InstallDialogs(std::unique_ptr<Dialogs>(&dialogs));
  // Starts at -1 so that a count never written differs from a count of 0.
  int skipped = -1;
  ASSERT_TRUE(QueueAddFiles(Library(),
                            {QStringLiteral("/ok/1.jpg"), tooLong + QStringLiteral("2.jpg"),
                             deep + QStringLiteral("3.jpg"), QStringLiteral("/ok/4.jpg")},
                            kQueueWaiting, true, {}, &skipped));
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(QueuedPaths(),
            (QStringList{QStringLiteral("/ok/1.jpg"), deep + QStringLiteral("3.jpg"), QStringLiteral("/ok/4.jpg")}));
  // The folder's failure is reported once the batch has ended, never inside it.
  ASSERT_EQ(dialogs.Shown.size(), 1);
  EXPECT_EQ(dialogs.Shown[0], ReportTitle(273, kSqlErrEngineBase + 275) + QStringLiteral(" after"));
}

}  // namespace
