#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "LibraryFixture.h"
#include "app/LibraryConnection.h"
#include "core/TextIds.h"
#include "database/LibraryDatabase.h"
#include "database/LibraryFiles.h"
#include "database/Schema.h"

namespace {

using ConnectionTest = LibraryTest;

// A library as the first program version made it: schema version 1 with a
// folder and a file in it.
void MakeVersionOneLibrary() {
  SqlDatabase db(Settings.DatabaseFile, Settings.DatabasePassword, SqlOpenMode::CreateNew);
  CreateSchemaVersion1(db);
  ASSERT_TRUE(WriteSchemaVersion(db, 1));
  db.Execute(QStringLiteral(
      "INSERT INTO Paths (ID, Folder) VALUES (1, '/old/');"
      "INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
      " VALUES (1, 'old.jpg', 1, x'FFD8', 10, 20, 1, 300, 1)"));
}

void SetStoredVersion(SqlDatabase& db, int version) {
  db.Execute(QStringLiteral("UPDATE Config SET Schema = %1").arg(version));
}

void ExpectDisconnected() {
  EXPECT_FALSE(IsConnected());
  EXPECT_FALSE(AppState.Connecting);
  EXPECT_FALSE(AppState.DisconnectPending);
  EXPECT_EQ(AppState.Database, nullptr);
}

TEST_F(ConnectionTest, EngineIsAvailable) { EXPECT_TRUE(CheckDaoEngine()); }

TEST_F(ConnectionTest, ConnectsToANewLibraryAndDisconnects) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  EXPECT_TRUE(DatabaseFileExists());
  EXPECT_EQ(GetDatabaseFileName(), QStringLiteral("Library.mdb"));

  ASSERT_TRUE(ConnectDatabase());
  EXPECT_TRUE(IsConnected());
  EXPECT_FALSE(AppState.Connecting);
  ASSERT_NE(AppState.Database, nullptr);
  EXPECT_EQ(GetConfigValue(*AppState.Database, QStringLiteral("Schema")).toInt(), kCurrentSchemaVersion);
  EXPECT_FALSE(GetConfigValue(*AppState.Database, QStringLiteral("NoSuchField")).isValid());

  // A second connect changes nothing.
  const auto open = AppState.Database;
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_TRUE(IsConnected());
  EXPECT_EQ(AppState.Database, open);

  EXPECT_TRUE(DisconnectDatabase());
  ExpectDisconnected();
  EXPECT_FALSE(GetConfigValue(*open, QStringLiteral("Schema")).isValid());
  // Disconnecting again is done at once.
  EXPECT_TRUE(DisconnectDatabase());
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(ConnectionTest, VersionOneLibraryIsUpgradedOnYes) {
  MakeVersionOneLibrary();
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::UpgradeLibraryQuestion));
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ProgramTitle));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  EXPECT_EQ(GetConfigValue(*AppState.Database, QStringLiteral("Schema")).toInt(), kCurrentSchemaVersion);
  EXPECT_EQ(CountRows(*AppState.Database, QStringLiteral("Files")), 1);
  EXPECT_EQ(CountRows(*AppState.Database, QStringLiteral("Cameras")), 0);
  ASSERT_TRUE(DisconnectDatabase());

  // The next connect finds the current version and asks nothing.
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
}

TEST_F(ConnectionTest, VersionOneLibraryIsClosedUnchangedOnNo) {
  MakeVersionOneLibrary();
  dialogs_->PlanAnswer(MessageAnswer::No);
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
  ExpectDisconnected();
  auto db = OpenDirect();
  EXPECT_EQ(QueryValue(*db, QStringLiteral("SELECT Schema FROM Config")).toInt(), 1);
  EXPECT_FALSE(QueryValue(*db, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Cameras'")).isValid());
}

TEST_F(ConnectionTest, UpgradeThatFailsPartWayLeavesTheFileAsItWas) {
  MakeVersionOneLibrary();
  {
    // A table in the way of the version 2 additions.
    auto db = OpenDirect();
    db->Execute(QStringLiteral("CREATE TABLE Cameras (Anything TEXT)"));
  }
  auto before = OpenDirect();
  const QStringList schemaBefore = DescribeSchema(*before);
  before.reset();

  dialogs_->PlanAnswer(MessageAnswer::Yes);
  EXPECT_FALSE(ConnectDatabase());
  ExpectDisconnected();
  auto after = OpenDirect();
  EXPECT_EQ(DescribeSchema(*after), schemaBefore);
  EXPECT_EQ(QueryValue(*after, QStringLiteral("SELECT Schema FROM Config")).toInt(), 1);
}

TEST_F(ConnectionTest, NewerLibraryIsRefusedWithText513) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  SetStoredVersion(*OpenDirect(), kCurrentSchemaVersion + 1);
  EXPECT_FALSE(ConnectDatabase());
  ExpectDisconnected();
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(dialogs_->Shown()[0].Icon, MessageIcon::Critical);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::LibraryFromNewerVersion));
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ErrorTitle));
}

TEST_F(ConnectionTest, LibrariesThatCannotBeOpenedAreRefusedAndLeftClosed) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"no Config row", [this] { OpenDirect()->Execute(QStringLiteral("DELETE FROM Config")); }},
      {"wrong password", [] { Settings.DatabasePassword = QStringLiteral("not the key"); }},
      {"missing file", [] { QFile::remove(Settings.DatabaseFile); }},
      {"not a library", [] {
         QFile::remove(Settings.DatabaseFile);
         QFile file(Settings.DatabaseFile);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(4096, 'x'));
       }},
  };
  const QString key = Settings.DatabasePassword;
  for (const Case& c : cases) {
    Settings.DatabasePassword = key;
    Settings.DatabaseFile = path_ = testenv::MakeDir(QStringLiteral("refused")) + QStringLiteral("/Library.mdb");
    ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
    c.prepare();
    for (const int debugMode : {0, 1}) {
      Settings.DebugMode = debugMode;
      dialogs_->Clear();
      EXPECT_FALSE(ConnectDatabase()) << c.what;
      ExpectDisconnected();
      // The failure is reported only in debug mode, titled with report 259.
      if (debugMode == 0) {
        EXPECT_TRUE(dialogs_->Shown().empty()) << c.what;
      } else {
        ASSERT_FALSE(dialogs_->Shown().empty()) << c.what;
        EXPECT_TRUE(dialogs_->Shown().back().Title.startsWith(GetConst(ConstId::ReportConnectDatabase))) << c.what;
        EXPECT_FALSE(dialogs_->Shown().back().Prompt.contains(Settings.DatabasePassword)) << c.what;
      }
    }
  }
}

TEST_F(ConnectionTest, DisconnectWaitsWhileHelpersRun) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  ASSERT_TRUE(ConnectDatabase());
  AppState.Processing = true;
  EXPECT_FALSE(DisconnectDatabase());
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(AppState.DisconnectPending);
  ASSERT_NE(AppState.Database, nullptr);

  // The scheduler calls again once the last process has been collected.
  AppState.Processing = false;
  EXPECT_TRUE(DisconnectDatabase());
  ExpectDisconnected();
}

// A library with rows worth keeping and free space left by deleted ones.
void FillForCompaction(SqlDatabase& db) {
  db.Begin();
  db.Execute(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/photos/');"
                            "INSERT INTO Albums (ID, Name) VALUES (1, 'Kept')"));
  SqlStatement insert = db.Prepare(QStringLiteral(
      "INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
      " VALUES (?1, ?2, 1, ?3, 150, 150, 3, 1000, 1)"));
  for (int id = 1; id <= 400; ++id) {
    insert.BindInt(1, id);
    insert.BindText(2, QStringLiteral("image%1.jpg").arg(id));
    insert.BindBlob(3, QByteArray(8000, static_cast<char>(id)));
    insert.Step();
    insert.Reset();
  }
  db.Execute(QStringLiteral("INSERT INTO AlbumFiles (AlbumID, FileID) SELECT 1, ID FROM Files WHERE ID % 2 = 0;"
                            "DELETE FROM Files WHERE ID > 100"));
  db.Commit();
}

// Every row of the tables a compaction must keep, as text.
QStringList LibraryContents(SqlDatabase& db) {
  QStringList rows;
  for (const char* query :
       {"SELECT ID, Folder FROM Paths ORDER BY ID", "SELECT ID, Name FROM Albums ORDER BY ID",
        "SELECT AlbumID, FileID FROM AlbumFiles ORDER BY AlbumID, FileID",
        "SELECT ID, Name, hex(Thumb), DateTaken, DateAdded FROM Files ORDER BY ID",
        "SELECT ID, Schema, DateCreated, DateUpdated FROM Config"}) {
    SqlStatement select = db.Prepare(QString::fromLatin1(query));
    while (select.Step()) {
      QStringList columns;
      for (int column = 0; column < select.ColumnCount(); ++column) {
        columns << select.ColumnText(column);
      }
      rows << columns.join(QLatin1Char('|'));
    }
  }
  return rows;
}

TEST_F(ConnectionTest, CompactionKeepsEveryRowAndTheFileName) {
  for (const QString& name : {QStringLiteral("Library.mdb"), QStringLiteral("Library"),
                             QStringLiteral("my.photos/Library.mdb"), QStringLiteral("my.photos/Library")}) {
    const QString folder = testenv::MakeDir(QStringLiteral("compact"));
    Settings.DatabaseFile = path_ = folder + QLatin1Char('/') + name;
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
    const qint64 sizeBefore = QFileInfo(Settings.DatabaseFile).size();
    ASSERT_TRUE(ConnectDatabase());

    ASSERT_TRUE(CompressDatabase()) << name.toStdString();
    ExpectDisconnected();
    EXPECT_LT(QFileInfo(Settings.DatabaseFile).size(), sizeBefore / 2) << name.toStdString();
    // Nothing is left beside the library: no intermediate copy, no log.
    const QStringList left = QDir(QFileInfo(Settings.DatabaseFile).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QFileInfo(Settings.DatabaseFile).fileName()}) << name.toStdString();
    auto db = OpenDirect();
    EXPECT_EQ(LibraryContents(*db), before);
    EXPECT_EQ(DescribeSchema(*db), schema);
    // Numbers of deleted files are still not handed out again.
    db->Execute(QStringLiteral("INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
                               " VALUES ('new.jpg', 1, x'00', 1, 1, 3, 1, 1)"));
    EXPECT_EQ(db->LastInsertId(), 401);
  }
}

TEST_F(ConnectionTest, CompactionRefusesALibraryOpenElsewhere) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  auto elsewhere = OpenDirect();
  elsewhere->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/still/open/')"));
  EXPECT_FALSE(CompressDatabase());
  elsewhere->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/written/later/')"));
  elsewhere.reset();
  EXPECT_EQ(CountRows(*OpenDirect(), QStringLiteral("Paths")), 2);
}

TEST_F(ConnectionTest, CompactionCopyIsNamedAfterTheLibrary) {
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
  EXPECT_TRUE(IsRecordsetEmpty(nullptr));
  SqlStatement none = db->Prepare(QStringLiteral("SELECT ID FROM Paths"));
  none.Step();
  EXPECT_TRUE(IsRecordsetEmpty(&none));
  SqlStatement one = db->Prepare(QStringLiteral("SELECT ID FROM Config"));
  one.Step();
  EXPECT_FALSE(IsRecordsetEmpty(&one));
}

}  // namespace
