/*
 * Checks how the program opens, upgrades, refuses, closes and compacts a library file, working on
 * real files in test folders. A test prepares the file through a connection of its own, lets that
 * connection close, calls ConnectDatabase, DisconnectDatabase or CompressDatabase, and then looks
 * at the open-library object, the boxes shown and the file. Closing the preparing connection first
 * matters, because compaction refuses a library that is open elsewhere; one test keeps such a
 * connection open to show just that. Settings.DatabaseFile and Settings.DatabasePassword say which
 * file is used and with what key, so the tests that run several cases set them anew for each.
 * Answers to questions are planned before the call that asks them.
 */
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "EngineLibraryFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ErrorLog.h"
#include "core/TextIds.h"
#include "database/LibraryCompaction.h"
#include "database/LibraryDatabase.h"
#include "database/LibraryFiles.h"
#include "database/QueueRecords.h"
#include "database/Schema.h"
#include "platform/RunFolder.h"
#include "shared/FileUtilities.h"

namespace {

using ConnectionTest = EngineLibraryTest;

// A library as the first program version made it: schema version 1 with a
// folder and a file in it.
void MakeVersionOneLibrary() {
  // Local to this function, so the file is closed again by the time the test connects to it.
  SqlDatabase db(Settings.DatabaseFile, Settings.DatabasePassword, SqlOpenMode::CreateNew);
  CreateSchemaVersion1(db);
  // The version is stored separately from creating the tables; it is what a later connect reads to
  // decide whether to offer an upgrade.
  ASSERT_TRUE(WriteSchemaVersion(db, 1));
  db.Execute(
      QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/old/');"
                     "INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
                     " VALUES (1, 'old.jpg', 1, x'FFD8', 10, 20, 1, 300, 1)"));
}

void SetStoredVersion(SqlDatabase& db, int version) {
  // Changes the stored number alone. The tables stay as they are, so a library can claim a version
  // that its tables do not have.
  db.Execute(QStringLiteral("UPDATE Config SET Schema = %1").arg(version));
}

void ExpectDisconnected() {
  // Looks at all four signs, so that a connect given up half way or a close still waiting is
  // noticed as well as an open library. The checks do not stop at the first failure, so the output
  // shows the whole state.
  EXPECT_FALSE(IsConnected());
  EXPECT_FALSE(Library().IsConnecting());
  EXPECT_FALSE(Library().IsClosePending());
  EXPECT_EQ(Library().Database(), nullptr);
}

TEST_F(ConnectionTest, EngineIsAvailable) { EXPECT_TRUE(CheckDaoEngine()); }

TEST_F(ConnectionTest, ConnectsToANewLibraryAndDisconnects) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  EXPECT_TRUE(DatabaseFileExists());
  EXPECT_EQ(GetDatabaseFileName(), QStringLiteral("Library.mdb"));

  ASSERT_TRUE(ConnectDatabase());
  EXPECT_TRUE(IsConnected());
  EXPECT_FALSE(Library().IsConnecting());
  ASSERT_NE(Library().Database(), nullptr);
  EXPECT_EQ(GetConfigValue(*Library().Database(), QStringLiteral("Schema")).toInt(), kCurrentSchemaVersion);
  // An unknown field gives an invalid value rather than an error.
  EXPECT_FALSE(GetConfigValue(*Library().Database(), QStringLiteral("NoSuchField")).isValid());

  // A second connect changes nothing.
  const auto open = Library().Database();
  // False here means that this call opened nothing, not that no library is open; IsConnected tells
  // the latter.
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_TRUE(IsConnected());
  // The same object as before, so code that already uses the connection is not left with a
  // replaced one.
  EXPECT_EQ(Library().Database(), open);

  EXPECT_TRUE(DisconnectDatabase());
  ExpectDisconnected();
  // The handle was taken before the close. Reading through it afterwards gives an invalid value,
  // so holding on to it does not keep the library open.
  EXPECT_FALSE(GetConfigValue(*open, QStringLiteral("Schema")).isValid());
  // Disconnecting again is done at once.
  EXPECT_TRUE(DisconnectDatabase());
  // None of the steps above, the refused second connect and the repeated disconnect included,
  // shows a box.
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(ConnectionTest, VersionOneLibraryIsUpgradedOnYes) {
  MakeVersionOneLibrary();
  // The question comes up inside ConnectDatabase, so the answer has to be waiting already.
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::UpgradeLibraryQuestion));
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ProgramTitle));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  EXPECT_EQ(GetConfigValue(*Library().Database(), QStringLiteral("Schema")).toInt(), kCurrentSchemaVersion);
  // The old file row is kept, and the Cameras table, which version 1 lacks, now exists and is
  // empty.
  EXPECT_EQ(CountRows(*Library().Database(), QStringLiteral("Files")), 1);
  EXPECT_EQ(CountRows(*Library().Database(), QStringLiteral("Cameras")), 0);
  ASSERT_TRUE(DisconnectDatabase());

  // The next connect finds the current version and asks nothing.
  ASSERT_TRUE(ConnectDatabase());
  // Still the one box from the first connect, since the list of shown boxes was not cleared.
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
}

// A library of version 4, as a program killed while it processed images left
// it: rows at "processing" that no run will ever finish. Upgraded on connect,
// they wait again and count as waiting.
TEST_F(ConnectionTest, RowsLeftProcessingInAnOlderLibraryWaitAgainAfterTheUpgrade) {
  {
    SqlDatabase db(Settings.DatabaseFile, Settings.DatabasePassword, SqlOpenMode::CreateNew);
    CreateSchemaVersion1(db);
    ASSERT_TRUE(WriteSchemaVersion(db, 1));
    // Stops at version 4 rather than the current one, so that the connect below still has an
    // upgrade to do.
    ASSERT_TRUE(UpgradeSchema(db, 4));
    db.Execute(
        QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/photos/');"
                       "INSERT INTO Queue (File, PathID, Status) VALUES ('a.jpg', 1, 2), ('b.jpg', 1, 2), "
                       "('c.jpg', 1, 1), ('d.jpg', 1, 3)"));
  }
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_EQ(GetConfigValue(*Library().Database(), QStringLiteral("Schema")).toInt(), kCurrentSchemaVersion);
  // The two rows at 2 join the one already at 1, which makes 3 waiting. The row at 3 is not
  // touched and remains the one failed.
  EXPECT_EQ(CountQueuePending(*Library().Database()), 3);
  EXPECT_EQ(CountQueueFailed(*Library().Database()), 1);
  EXPECT_EQ(QueryValue(*Library().Database(), QStringLiteral("SELECT count(*) FROM Queue WHERE Status = 2")).toInt(),
            0);
}

// On connect, rows of runs that have ended (killed: folder and unlocked lock
// left behind, or folder gone) and this run's own rows wait again; rows of
// another run still alive on the same library stay its own.
TEST_F(ConnectionTest, ConnectingPutsBackRowsOfEndedRunsOnly) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  // Must live until after the connect: a run counts as alive as long as its lock is held, and this
  // object stands for the other running program.
  const std::unique_ptr<RunFolder> alive = RunFolder::Create(GetTempFolder());
  ASSERT_NE(alive, nullptr);
  ASSERT_NE(CurrentRunFolder(), nullptr);
  // Placed beside the live run's folder, so the three other runs differ in the state of their
  // folder and not in where it lies.
  const QString killed = QFileInfo(alive->Id()).path() + QStringLiteral("/run-killed");
  ASSERT_TRUE(QDir().mkpath(killed));
  // Creates the lock file without locking it, which is how a killed program leaves it, since the
  // system drops its locks when it ends.
  QFile(killed + QStringLiteral("/run.lock")).open(QIODevice::WriteOnly);
  // A path only; the folder is never made.
  const QString gone = QFileInfo(alive->Id()).path() + QStringLiteral("/run-gone");
  {
    auto db = OpenDirect(Settings.DatabasePassword);
    ASSERT_TRUE(QueueAddFiles(*db,
                              {QStringLiteral("/p/alive.jpg"), QStringLiteral("/p/killed.jpg"),
                               QStringLiteral("/p/gone.jpg"), QStringLiteral("/p/own.jpg")},
                              kQueueWaiting, false));
    // Writes the status and owner directly, as it has to name runs that do not exist as processes.
    SqlStatement take = db->Prepare(QStringLiteral("UPDATE Queue SET Status = 2, RunID = ?1 WHERE File = ?2"));
    for (const auto& [run, file] : {std::pair{alive->Id(), "alive.jpg"}, std::pair{killed, "killed.jpg"},
                                    std::pair{gone, "gone.jpg"}, std::pair{CurrentRunFolder()->Id(), "own.jpg"}}) {
      take.BindText(1, run);
      take.BindText(2, QLatin1String(file));
      take.Step();
      // The statement is used four times and must be reset before it takes the next values.
      take.Reset();
    }
  }
  ASSERT_TRUE(ConnectDatabase());
  SqlStatement processing = Library().Database()->Prepare(QStringLiteral("SELECT File FROM Queue WHERE Status = 2"));
  // One row and then no second: of the four rows marked as processing, just the live run's is
  // left.
  ASSERT_TRUE(processing.Step());
  EXPECT_EQ(processing.ColumnText(0), QStringLiteral("alive.jpg"));
  EXPECT_FALSE(processing.Step());
  // The killed, gone and own rows wait again, so 3 of the 4 are pending.
  EXPECT_EQ(CountQueuePending(*Library().Database()), 3);
}

TEST_F(ConnectionTest, VersionOneLibraryIsClosedUnchangedOnNo) {
  MakeVersionOneLibrary();
  dialogs_->PlanAnswer(MessageAnswer::No);
  // Declining the upgrade makes the connect fail; an old library is not opened as it is.
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
  ExpectDisconnected();
  auto db = OpenDirect();
  EXPECT_EQ(QueryValue(*db, QStringLiteral("SELECT Schema FROM Config")).toInt(), 1);
  // The version number alone could be unchanged while tables had been added, so a table that the
  // upgrade brings is looked for too.
  EXPECT_FALSE(QueryValue(*db, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Cameras'")).isValid());
}

TEST_F(ConnectionTest, UpgradeThatFailsPartWayLeavesTheFileAsItWas) {
  MakeVersionOneLibrary();
  {
    // A table in the way of the version 2 additions.
    auto db = OpenDirect();
    // The upgrade creates a table of this name itself, so it fails after it has begun.
    db->Execute(QStringLiteral("CREATE TABLE Cameras (Anything TEXT)"));
  }
  auto before = OpenDirect();
  const QStringList schemaBefore = DescribeSchema(*before);
  // Closes this connection before the connect, so that the upgrade fails on the table in its way
  // and not on a second user of the file.
  before.reset();

  dialogs_->PlanAnswer(MessageAnswer::Yes);
  EXPECT_FALSE(ConnectDatabase());
  ExpectDisconnected();
  auto after = OpenDirect();
  // Comparing the whole schema shows that whatever the upgrade had added before it failed was
  // taken back.
  EXPECT_EQ(DescribeSchema(*after), schemaBefore);
  EXPECT_EQ(QueryValue(*after, QStringLiteral("SELECT Schema FROM Config")).toInt(), 1);
}

TEST_F(ConnectionTest, NewerLibraryIsRefusedWithText513) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  // The connection is a temporary that closes at the end of this statement, before the connect.
  SetStoredVersion(*OpenDirect(), kCurrentSchemaVersion + 1);
  EXPECT_FALSE(ConnectDatabase());
  ExpectDisconnected();
  // One box and no question: a newer library is refused outright, with no answer planned.
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(dialogs_->Shown()[0].Icon, MessageIcon::Critical);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::LibraryFromNewerVersion));
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ErrorTitle));
}

TEST_F(ConnectionTest, LibrariesThatCannotBeOpenedAreRefusedAndLeftClosed) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    // A file the built-in key does not open but that could be an encrypted
    // library is asked for its password; the user here answers wrongly three
    // times, which is told in every mode.
    bool asksPassword;
  };
  // Each step spoils a good library in one way. Two cases ask for a password, since the file is
  // there but the key does not open it; a missing file and a library that opens but has no Config
  // row do not.
  const Case cases[] = {
      {"no Config row", [this] { OpenDirect()->Execute(QStringLiteral("DELETE FROM Config")); }, false},
      {"wrong password", [] { Settings.DatabasePassword = QStringLiteral("not the key"); }, true},
      {"missing file", [] { QFile::remove(Settings.DatabaseFile); }, false},
      {"not a library",
       [] {
         QFile::remove(Settings.DatabaseFile);
         QFile file(Settings.DatabaseFile);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(4096, 'x'));
       },
       true},
  };
  const QString typed = QStringLiteral("typed wrongly");
  int asked = 0;
  // The hook refers to locals of this test, so it must be removed before they go out of scope. It
  // counts the requests and answers with the same wrong password.
  Windows().Passwords.AskLibraryPassword = [&](const PasswordRequest&) {
    ++asked;
    return std::optional<PasswordAnswer>(PasswordAnswer{typed, false});
  };
  const QString key = Settings.DatabasePassword;
  for (const Case& c : cases) {
    // The wrong password case changes the setting, so the right key is put back before the next
    // library is made with it.
    Settings.DatabasePassword = key;
    Settings.DatabaseFile = path_ = testenv::MakeDir(QStringLiteral("refused")) + QStringLiteral("/Library.mdb");
    ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
    // Runs once per case, after the library has been created whole; both debug modes then meet the
    // same damaged file.
    c.prepare();
    for (const int debugMode : {0, 1}) {
      Settings.DebugMode = debugMode;
      dialogs_->Clear();
      asked = 0;
      EXPECT_FALSE(ConnectDatabase()) << c.what;
      ExpectDisconnected();
      EXPECT_EQ(asked, c.asksPassword ? 3 : 0) << c.what;
      // Boxes expected in either mode: one about the password where it was asked for, otherwise
      // none. Debug mode adds its report after it, which is why the report is looked for at the
      // back of the list.
      const std::size_t told = c.asksPassword ? 1 : 0;
      ASSERT_GE(dialogs_->Shown().size(), told) << c.what;
      if (c.asksPassword) {
        EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::WrongPasswordNotOpened)) << c.what;
      }
      // The failure is reported only in debug mode, titled with report 259.
      if (debugMode == 0) {
        EXPECT_EQ(dialogs_->Shown().size(), told) << c.what;
      } else {
        ASSERT_FALSE(dialogs_->Shown().empty()) << c.what;
        EXPECT_TRUE(dialogs_->Shown().back().Title.startsWith(GetConst(ConstId::ReportConnectDatabase))) << c.what;
        // The report quotes the failure, and the key in use must not appear in it.
        EXPECT_FALSE(dialogs_->Shown().back().Prompt.contains(Settings.DatabasePassword)) << c.what;
      }
    }
  }
  // Every failure is logged, in debug mode or not, and no key goes with it.
  const QString log = QString::fromUtf8(ReadFileBytes(ErrorLogPath()));
  // Four cases in two debug modes make eight failed connects, each with at least one entry.
  EXPECT_GE(log.count(QStringLiteral("\t259\t")), 8);
  // The three passwords that were in play: the real key, the wrong one from the settings and the
  // one typed at the prompt.
  for (const QString& password : {key, QStringLiteral("not the key"), typed}) {
    EXPECT_FALSE(log.contains(password)) << password.toStdString();
  }
  // Empty hooks let go of the references to the locals above.
  Windows().Passwords = PasswordHooks{};
}

TEST_F(ConnectionTest, DisconnectWaitsWhileHelpersRun) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  ASSERT_TRUE(ConnectDatabase());
  AppState.Processing = true;
  // False here means not yet: the request is remembered as pending, and the connection stays open
  // and usable for the work that is still running.
  EXPECT_FALSE(DisconnectDatabase());
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(Library().IsClosePending());
  ASSERT_NE(Library().Database(), nullptr);

  // The scheduler calls again once the last process has been collected.
  AppState.Processing = false;
  // The same call completes the close as soon as nothing is being processed.
  EXPECT_TRUE(DisconnectDatabase());
  ExpectDisconnected();
}

// A library with a row in every table, and free space left by deleted ones.
void FillForCompaction(SqlDatabase& db) {
  db.Begin();
  db.Execute(
      QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/photos/'), (2, '/gone/');"
                     "INSERT INTO Cameras (ID, Make, Model) VALUES (1, 'Maker', 'One'), (2, 'Maker', 'Two');"
                     "INSERT INTO Albums (ID, Name) VALUES (1, 'Kept');"
                     "INSERT INTO Queue (ID, File, PathID, Status)"
                     " VALUES (1, 'waiting.jpg', 1, 1), (2, 'failed.jpg', 1, 3), (3, 'lost.jpg', 2, 1)"));
  // Every third file gets camera 1 and the others NULL, the positions are fractions such as 1/7,
  // and the altitude is NULL throughout, so the copy has to carry over missing values and real
  // numbers too.
  SqlStatement insert = db.Prepare(QStringLiteral(
      "INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size, Format, CameraID, Latitude,"
      " Longitude, Altitude)"
      " VALUES (?1, ?2, 1, ?3, 150, 150, 3, 1000, 1, CASE WHEN ?1 % 3 = 0 THEN 1 END, ?1 / 7.0, -?1 / 9.0, NULL)"));
  for (int id = 1; id <= 400; ++id) {
    insert.BindInt(1, id);
    insert.BindText(2, QStringLiteral("image%1.jpg").arg(id));
    // 400 thumbnails of 8000 bytes come to about 3.2 MB, and the byte used differs from one row to
    // the next, so a mixed-up thumbnail would show.
    insert.BindBlob(3, QByteArray(8000, static_cast<char>(id)));
    insert.Step();
    insert.Reset();
  }
  // Deleting files 101 to 400 frees about three quarters of the thumbnail space. It also removes
  // the highest file numbers, which matters for the number the next new file gets.
  db.Execute(
      QStringLiteral("INSERT INTO AlbumFiles (AlbumID, FileID) SELECT 1, ID FROM Files WHERE ID % 2 = 0;"
                     "DELETE FROM Files WHERE ID > 100;"
                     "DELETE FROM Cameras WHERE ID = 2;"
                     "DELETE FROM Paths WHERE ID = 2"));
  db.Commit();
}

// A stored value as text: NULL, a blob in hexadecimal digits, or the value.
QString CellText(const QVariant& value) {
  // Comes first, as a NULL would otherwise turn into an empty string and look like an empty text.
  if (value.isNull()) {
    return QStringLiteral("NULL");
  }
  // Thumbnails are not text; as digits they compare byte for byte, the bytes FF D8 reading "ffd8".
  if (value.typeId() == QMetaType::QByteArray) {
    return QString::fromLatin1(value.toByteArray().toHex());
  }
  return value.toString();
}

// Every row of every table of the library, each column as text.
QStringList LibraryContents(SqlDatabase& db) {
  QStringList rows;
  for (const char* table : {"Config", "Paths", "Queue", "Files", "Albums", "AlbumFiles", "Cameras"}) {
    // Sorted by the first two columns, so that two files with the same rows give the same list
    // however the rows are stored.
    SqlStatement select = db.Prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table));
    while (select.Step()) {
      // The table name leads each line, which keeps equal rows of different tables apart and lets
      // a test pick out tables by the start of the line.
      QStringList columns{QString::fromLatin1(table)};
      for (int column = 0; column < select.ColumnCount(); ++column) {
        columns << CellText(select.ColumnValue(column));
      }
      rows << columns.join(QLatin1Char('|'));
    }
  }
  return rows;
}

TEST_F(ConnectionTest, CompactionKeepsEveryRowAndTheFileName) {
  // With and without an extension, and in a folder with a dot in its name, because the name of the
  // intermediate copy depends on where the extension is found.
  for (const QString& name : {QStringLiteral("Library.mdb"), QStringLiteral("Library"),
                              QStringLiteral("my.photos/Library.mdb"), QStringLiteral("my.photos/Library")}) {
    const QString folder = testenv::MakeDir(QStringLiteral("compact"));
    Settings.DatabaseFile = path_ = folder + QLatin1Char('/') + name;
    // Two of the names contain a subfolder, which has to exist before the library can be created
    // in it.
    QDir().mkpath(QFileInfo(Settings.DatabaseFile).absolutePath());
    ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword)) << name.toStdString();
    QStringList before;
    QStringList schema;
    {
      auto db = OpenDirect();
      FillForCompaction(*db);
      before = LibraryContents(*db);
      schema = DescribeSchema(*db);
    }
    // Two Queue rows and one camera. Three Queue rows were added, so lost.jpg went together with
    // its folder, and the deletes have taken effect before anything is compacted.
    ASSERT_EQ(before.filter(QRegularExpression(QStringLiteral("^(Queue|Cameras)\\|"))).size(), 3);
    // Measured with the preparing connection closed, so the size belongs to a file at rest.
    const qint64 sizeBefore = QFileInfo(Settings.DatabaseFile).size();
    ASSERT_TRUE(ConnectDatabase());

    ASSERT_TRUE(CompressDatabase()) << name.toStdString();
    // Compacting closes the library and does not open it again; that is left to the caller.
    ExpectDisconnected();
    // About a quarter of the thumbnails remain, 100 of 400, so half the old size leaves ample room
    // for the rest of the file.
    EXPECT_LT(QFileInfo(Settings.DatabaseFile).size(), sizeBefore / 2) << name.toStdString();
    // The compacted file is a new one, so it has to be given the owner-only permissions itself.
    EXPECT_EQ(testenv::PermissionBits(Settings.DatabaseFile), 0600) << name.toStdString();
    // Nothing is left beside the library: no intermediate copy, no log, no journal.
    const QStringList left = QDir(QFileInfo(Settings.DatabaseFile).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QFileInfo(Settings.DatabaseFile).fileName()}) << name.toStdString();
    {
      auto db = OpenDirect();
      EXPECT_EQ(LibraryContents(*db), before);
      EXPECT_EQ(DescribeSchema(*db), schema);
    }

    // The program connects to the compacted library as to any other.
    ASSERT_TRUE(ConnectDatabase()) << name.toStdString();
    EXPECT_EQ(LibraryContents(*Library().Database()), before);
    // Numbers of deleted files are still not handed out again.
    Library().Database()->Execute(
        QStringLiteral("INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
                       " VALUES ('new.jpg', 1, x'00', 1, 1, 3, 1, 1)"));
    // The highest number still in the table is 100, so counting on from the rows would give 101.
    // The number 401 shows that the copy also took over the counter of numbers used.
    EXPECT_EQ(Library().Database()->LastInsertId(), 401);
    EXPECT_TRUE(DisconnectDatabase());
  }
}

TEST_F(ConnectionTest, CompactionRefusesALibraryOpenElsewhereAndChangesNothing) {
  // Once with the other connection merely open and once after it has written: being open is enough
  // for a refusal.
  for (const bool written : {false, true}) {
    Settings.DatabaseFile = path_ = testenv::MakeDir(QStringLiteral("open")) + QStringLiteral("/Library.mdb");
    ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
    auto elsewhere = OpenDirect();
    if (written) {
      elsewhere->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/still/open/')"));
    }
    // Read before the attempt, so that the comparison covers the whole library file and not just
    // its rows.
    const QByteArray bytes = ReadFileBytes(path_);
    EXPECT_FALSE(CompressDatabase()) << written;
    EXPECT_EQ(ReadFileBytes(path_), bytes) << written;
    EXPECT_FALSE(QFileInfo::exists(CompactionCopyPath(path_))) << written;
    // The other connection goes on as before.
    elsewhere->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/written/later/')"));
    elsewhere.reset();
    // The later row is always there, and '/still/open/' joins it in the second round, which gives
    // 1 and then 2.
    EXPECT_EQ(CountRows(*OpenDirect(), QStringLiteral("Paths")), written ? 2 : 1) << written;
  }
}

// Whether a connection of its own can add a folder to the library at once,
// without waiting for a lock.
bool WritesAtOnce(const QString& path, const QString& key) {
  sqlite3* db = nullptr;
  // Uses SQLite directly and sets no busy timeout, so a locked library gives an error immediately
  // instead of a wait.
  sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // The key has to come before the first statement that reads the file. When the insert succeeds,
  // the '/meanwhile/' row stays in the library, so a test must check the contents before it calls
  // this.
  const QByteArray sql = "PRAGMA key = '" + key.toUtf8() + "'; INSERT INTO Paths (Folder) VALUES ('/meanwhile/')";
  const bool written = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return written;
}

// The names that leave a folder (deleted, or renamed to another name) while it
// is watched.
class DepartedNames {
 public:
  // Non-blocking, so that Take returns once the events so far are read instead of waiting for
  // more.
  explicit DepartedNames(const QString& folder) : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Renaming a file over another reports the departure of the file's old name, not of the name
    // it takes over. The library's name would therefore appear only if it had really been deleted
    // or moved away.
    EXPECT_GE(inotify_add_watch(descriptor_, QFile::encodeName(folder).constData(), IN_DELETE | IN_MOVED_FROM), 0);
  }
  // The destructor closes the descriptor, so a copy would close it a second time.
  DepartedNames(const DepartedNames&) = delete;
  DepartedNames& operator=(const DepartedNames&) = delete;
  ~DepartedNames() { ::close(descriptor_); }

  QStringList Take() const {
    QStringList names;
    // The events are read in place through a pointer, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    // Ends when the read returns an error because no event is waiting, or returns nothing.
    for (ssize_t size = 0; (size = ::read(descriptor_, buffer, sizeof buffer)) > 0;) {
      for (const char* at = buffer; at < buffer + size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) {
          names << QFile::decodeName(event->name);
        }
        // Events vary in length: a fixed part is followed by len bytes of name with its padding,
        // so the next one starts after both.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int descriptor_;
};

TEST_F(ConnectionTest, CompactionHoldsTheLibraryUntilTheCompactedFileReplacesIt) {
  ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
  OpenDirect()->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/before/')"));
  // Starts watching after the library has been made and closed, so names that departed earlier are
  // not counted.
  const DepartedNames departed(folder_);
  bool held = false;
  CompactLibraryFile(path_, key_, [&] {
    EXPECT_TRUE(QFileInfo(path_).isFile());
    // The library is in its place but cannot be written. A row added at this point would be
    // missing from the copy and lost when the copy takes over.
    EXPECT_FALSE(WritesAtOnce(path_, key_));
    held = true;
  });
  // The checks above sit in a callback, and would pass unnoticed if it were never called.
  ASSERT_TRUE(held);
  // The compacted file took the library's name over in one rename: the name
  // was never deleted or renamed away.
  EXPECT_FALSE(departed.Take().contains(QFileInfo(path_).fileName()));
  // Just the one folder: the write tried during the compaction did not get in. Read before the
  // next attempt, which does add a row.
  EXPECT_EQ(QueryValue(*OpenDirect(), QStringLiteral("SELECT group_concat(Folder) FROM Paths")).toString(),
            QStringLiteral("/before/"));
  // Once replaced, the library is free for others again.
  EXPECT_TRUE(WritesAtOnce(path_, key_));
}

TEST_F(ConnectionTest, CompactionCopyIsNamedAfterTheLibrary) {
  // Only a dot in the file name itself starts an extension, and only the last one:
  // archive.2024.mdb keeps its 2024, and the dot in my.photos is left alone. The copy stays in the
  // library's folder, so it can replace the library by a rename.
  const struct {
    const char* library;
    const char* copy;
  } cases[] = {
      {"/data/Library.mdb", "/data/Library.temp.mdb"},
      {"/data/Library", "/data/Library.temp.mdb"},
      {"/data/my.photos/Library", "/data/my.photos/Library.temp.mdb"},
      {"/data/archive.2024.mdb", "/data/archive.2024.temp.mdb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompactionCopyPath(QString::fromLatin1(c.library)), QString::fromLatin1(c.copy));
  }
}

TEST_F(ConnectionTest, RecordsetIsEmptyWithoutARow) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  auto db = OpenDirect();
  // No statement at all counts as empty.
  EXPECT_TRUE(IsRecordsetEmpty(nullptr));
  SqlStatement none = db->Prepare(QStringLiteral("SELECT ID FROM Paths"));
  // The answer depends on what the last step found, so each statement is stepped once before it is
  // asked about. Paths has no rows in a new library, while Config already has one.
  none.Step();
  EXPECT_TRUE(IsRecordsetEmpty(&none));
  SqlStatement one = db->Prepare(QStringLiteral("SELECT ID FROM Config"));
  one.Step();
  EXPECT_FALSE(IsRecordsetEmpty(&one));
}

}  // namespace
