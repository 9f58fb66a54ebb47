/*
 * Checks the library's schema from creation through upgrade: the exact tables, fields, indexes and
 * relations, the values they refuse, and the rows that deletions take with them. DescribeSchema
 * turns a database into a list of text lines, which is compared with kCurrentSchema for new and
 * upgraded files alike, so a change to the schema must be made in that list too. Rule tests run
 * plain SQL through a direct connection and compare the error number, 0 meaning that the statement
 * was accepted. AddSampleRows supplies fixed ids that the later statements and expected counts
 * rely on. Upgrade tests first build an older version in the fixture's path and then raise it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "LibraryFixture.h"
#include "database/Schema.h"
#include "database/SchemaTables.h"

namespace {

using SchemaTest = LibraryTest;

// Every table, field, index and relation of a library of the current version.
const QStringList kCurrentSchema = {
    QStringLiteral("table AlbumFiles"),
    QStringLiteral("field AlbumFiles.AlbumID INTEGER NOT NULL"),
    QStringLiteral("field AlbumFiles.FileID INTEGER NOT NULL"),
    QStringLiteral("index AlbumFiles.AlbumFiles_FileID (FileID)"),
    QStringLiteral("index AlbumFiles.IX_AlbumID_FileID UNIQUE (AlbumID, FileID)"),
    QStringLiteral(
        "relation AlbumFiles.Rel_Albums_AlbumFiles AlbumID -> Albums.ID ON UPDATE NO ACTION ON DELETE CASCADE"),
    QStringLiteral("relation AlbumFiles.Rel_Files_AlbumFiles FileID -> Files.ID ON UPDATE NO ACTION ON DELETE CASCADE"),
    QStringLiteral("table Albums"),
    QStringLiteral("field Albums.ID INTEGER NOT NULL, PK"),
    QStringLiteral("field Albums.Name TEXT NOT NULL"),
    QStringLiteral("index Albums.Albums_Name UNIQUE (Name NOCASE_UNICODE)"),
    QStringLiteral("table Cameras"),
    QStringLiteral("field Cameras.ID INTEGER NOT NULL, PK"),
    QStringLiteral("field Cameras.Make TEXT NOT NULL"),
    QStringLiteral("field Cameras.Model TEXT NOT NULL"),
    QStringLiteral("index Cameras.IX_Make_Model UNIQUE (Make NOCASE_UNICODE, Model NOCASE_UNICODE)"),
    QStringLiteral("table Config"),
    QStringLiteral("field Config.ID INTEGER NOT NULL"),
    QStringLiteral("field Config.Schema INTEGER NOT NULL"),
    QStringLiteral("field Config.DateCreated REAL NOT NULL DEFAULT Now()"),
    QStringLiteral("field Config.DateUpdated REAL DEFAULT Now()"),
    QStringLiteral("table Files"),
    QStringLiteral("field Files.ID INTEGER NOT NULL, PK"),
    QStringLiteral("field Files.Name TEXT NOT NULL"),
    QStringLiteral("field Files.PathID INTEGER NOT NULL"),
    QStringLiteral("field Files.Thumb BLOB NOT NULL"),
    QStringLiteral("field Files.Width INTEGER NOT NULL"),
    QStringLiteral("field Files.Height INTEGER NOT NULL"),
    QStringLiteral("field Files.Orientation INTEGER NOT NULL"),
    QStringLiteral("field Files.Size INTEGER NOT NULL"),
    QStringLiteral("field Files.Format INTEGER NOT NULL"),
    QStringLiteral("field Files.DateTaken REAL NOT NULL DEFAULT Now()"),
    QStringLiteral("field Files.DateAdded REAL NOT NULL DEFAULT Now()"),
    QStringLiteral("field Files.CameraID INTEGER"),
    QStringLiteral("field Files.Latitude REAL"),
    QStringLiteral("field Files.Longitude REAL"),
    QStringLiteral("field Files.Altitude REAL"),
    QStringLiteral("index Files.Files_CameraID (CameraID)"),
    QStringLiteral("index Files.Files_DateAdded (DateAdded)"),
    QStringLiteral("index Files.Files_DateTaken (DateTaken)"),
    QStringLiteral("index Files.Files_Format (Format)"),
    QStringLiteral("index Files.Files_Name (Name)"),
    QStringLiteral("index Files.Files_Orientation (Orientation)"),
    QStringLiteral("index Files.Files_PathID (PathID)"),
    QStringLiteral("index Files.Files_Size (Size)"),
    QStringLiteral("index Files.IX_ID_Dates (ID, DateTaken, DateAdded)"),
    QStringLiteral("index Files.IX_Latitude_Longitude (Latitude, Longitude)"),
    QStringLiteral("index Files.IX_Name_PathID UNIQUE (Name, PathID)"),
    QStringLiteral("relation Files.Rel_Cameras_Files CameraID -> Cameras.ID ON UPDATE NO ACTION ON DELETE CASCADE"),
    QStringLiteral("relation Files.Rel_Paths_Files PathID -> Paths.ID ON UPDATE NO ACTION ON DELETE CASCADE"),
    QStringLiteral("table Paths"),
    QStringLiteral("field Paths.ID INTEGER NOT NULL, PK"),
    QStringLiteral("field Paths.Folder TEXT NOT NULL"),
    QStringLiteral("index Paths.Paths_Folder UNIQUE (Folder)"),
    QStringLiteral("table Queue"),
    QStringLiteral("field Queue.ID INTEGER NOT NULL, PK"),
    QStringLiteral("field Queue.File TEXT NOT NULL"),
    QStringLiteral("field Queue.PathID INTEGER NOT NULL"),
    QStringLiteral("field Queue.Status INTEGER NOT NULL"),
    QStringLiteral("field Queue.RunID TEXT"),
    QStringLiteral("index Queue.IX_File_PathID UNIQUE (File, PathID)"),
    QStringLiteral("index Queue.Queue_File (File)"),
    QStringLiteral("index Queue.Queue_PathID (PathID)"),
    QStringLiteral("index Queue.Queue_Status (Status)"),
    QStringLiteral("relation Queue.Rel_Paths_Queue PathID -> Paths.ID ON UPDATE NO ACTION ON DELETE CASCADE"),
    QStringLiteral("table QueueCounts"),
    QStringLiteral("field QueueCounts.Status INTEGER NOT NULL, PK"),
    QStringLiteral("field QueueCounts.Total INTEGER NOT NULL"),
};

// A few rows in every table: two folders, a camera, three files, an album
// holding two of them, and a queue entry.
void AddSampleRows(SqlDatabase& db) {
  // Folders, cameras, files and albums come before the rows that point at them, as the relations
  // refuse a missing primary row. The two folders differ only in letter case, which the schema
  // allows. The version 2 test runs these statements too, so they may use only fields that exist
  // in that version as well as in the current one. Changing a row here changes the counts expected
  // by the cascade and upgrade tests.
  db.Execute(QStringLiteral(
      "INSERT INTO Paths (ID, Folder) VALUES (1, '/photos/'), (2, '/Photos/');"
      "INSERT INTO Cameras (ID, Make, Model) VALUES (1, 'Maker', 'One');"
      "INSERT INTO Files (ID, Name, PathID, Thumb, Width, Height, Orientation, Size, Format, CameraID) VALUES"
      " (1, 'a.jpg', 1, x'FFD8', 640, 480, 2, 1000, 1, 1),"
      " (2, 'b.jpg', 1, x'FFD8', 480, 640, 1, 2000, 1, NULL),"
      " (3, 'a.jpg', 2, x'FFD8', 100, 100, 3, 3000, 2, NULL);"
      "INSERT INTO Albums (ID, Name) VALUES (1, 'Holidays'), (2, 'Family');"
      "INSERT INTO AlbumFiles (AlbumID, FileID) VALUES (1, 1), (1, 2), (2, 3);"
      "INSERT INTO Queue (ID, File, PathID, Status) VALUES (1, 'c.jpg', 1, 1), (2, 'd.jpg', 2, 3);"));
}

// The whole list is compared, order included, so an extra index or a changed default fails just as
// a missing table does.
TEST_F(SchemaTest, NewLibraryHoldsExactlyTheSchemaAndOneConfigRow) {
  ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
  auto db = OpenDirect();
  EXPECT_EQ(DescribeSchema(*db), kCurrentSchema);

  EXPECT_EQ(CountRows(*db, QStringLiteral("Config")), 1);
  SqlStatement config = db->Prepare(QStringLiteral("SELECT ID, Schema, DateCreated, DateUpdated FROM Config"));
  // One step is enough, as the count above has shown that there is a single row.
  ASSERT_TRUE(config.Step());
  EXPECT_EQ(config.ColumnInt(0), 1);
  EXPECT_EQ(config.ColumnInt(1), kCurrentSchemaVersion);
  // The null checks are assertions because the dates are read as numbers below, where a missing
  // date should not be taken for one.
  ASSERT_FALSE(config.IsNull(2));
  ASSERT_FALSE(config.IsNull(3));
  // Both are the local date and time of the creation, as OLE dates.
  const double minute = 1.0 / 1440;
  // OLE dates count days, so 1/1440 is one minute: room enough for the time between creating the
  // file and reading it back.
  EXPECT_NEAR(config.ColumnDouble(2), OleNow(), minute);
  EXPECT_NEAR(config.ColumnDouble(3), OleNow(), minute);
  // The two stamps may be equal, but the update must not come before the creation.
  EXPECT_GE(config.ColumnDouble(3), config.ColumnDouble(2));

  // The file is encrypted with the configured password and crash-safe.
  EXPECT_EQ(QueryValue(*db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
  // The temporary connection exists only inside the lambda. Opening with another password has to
  // raise some error; which one is left open here.
  EXPECT_NE(ErrorNumberOf([this] { SqlDatabase(path_, QStringLiteral("other"), SqlOpenMode::OpenExisting); }), 0);
}

TEST_F(SchemaTest, DateFieldsDefaultToTheLocalMomentOfInsertion) {
  ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
  auto db = OpenDirect();
  // The insert leaves out DateTaken and DateAdded, so both can only come from the fields'
  // defaults.
  db->Execute(
      QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/p/');"
                     "INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
                     " VALUES ('a.jpg', 1, x'00', 1, 1, 3, 1, 1)"));
  SqlStatement dates = db->Prepare(QStringLiteral("SELECT DateTaken, DateAdded FROM Files"));
  ASSERT_TRUE(dates.Step());
  // Comparing with the local OleNow also catches a default in UTC wherever the local time is more
  // than a minute away from it.
  EXPECT_NEAR(dates.ColumnDouble(0), OleNow(), 1.0 / 1440);
  EXPECT_NEAR(dates.ColumnDouble(1), OleNow(), 1.0 / 1440);
}

// The cases stand on both sides of each limit: 255 characters pass and 256 do not, and the whole
// numbers run from -32768 to 32767. All of them share one library, and accepted rows stay in it.
TEST_F(SchemaTest, FieldRulesRefuseWhatTheSchemaForbids) {
  ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
  auto db = OpenDirect();
  // Folder 1 must exist first; without it the file and queue rows would be refused for their
  // relation, whatever their other values.
  db->Execute(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (1, '/p/')"));
  const QString text255(255, QLatin1Char('x'));
  const QString text256(256, QLatin1Char('x'));
  // Each case fills in the values and uses a file name of its own, so that a refusal comes from
  // the rule under test and not from the unique index on name and folder.
  const QString fileRow =
      QStringLiteral("INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format) VALUES (%1)");
  struct Case {
    QString sql;
    bool accepted;
  };
  // Empty text is refused for album names, folders and file names but accepted for a camera's make
  // and model, where NULL is still refused. The file row w.jpg takes both ends of the number range
  // at once, and the two after it go one past each end.
  const Case cases[] = {
      {QStringLiteral("INSERT INTO Albums (Name) VALUES ('%1')").arg(text255), true},
      {QStringLiteral("INSERT INTO Albums (Name) VALUES ('%1')").arg(text256), false},
      {QStringLiteral("INSERT INTO Albums (Name) VALUES ('')"), false},
      {QStringLiteral("INSERT INTO Albums (Name) VALUES (NULL)"), false},
      {QStringLiteral("INSERT INTO Paths (Folder) VALUES ('')"), false},
      {QStringLiteral("INSERT INTO Queue (File, PathID, Status) VALUES ('', 1, 1)"), false},
      {QStringLiteral("INSERT INTO Queue (File, PathID, Status) VALUES ('q.jpg', 1, NULL)"), false},
      {QStringLiteral("INSERT INTO Queue (File, PathID, Status) VALUES ('q.jpg', 1, 32768)"), false},
      {QStringLiteral("INSERT INTO Cameras (Make, Model) VALUES ('', '')"), true},
      {QStringLiteral("INSERT INTO Cameras (Make, Model) VALUES ('%1', 'x')").arg(text256), false},
      {QStringLiteral("INSERT INTO Cameras (Make, Model) VALUES (NULL, 'x')"), false},
      {fileRow.arg(QStringLiteral("'w.jpg', 1, x'00', 32767, -32768, 1, 1, 1")), true},
      {fileRow.arg(QStringLiteral("'x.jpg', 1, x'00', 32768, 1, 1, 1, 1")), false},
      {fileRow.arg(QStringLiteral("'y.jpg', 1, x'00', 1, -32769, 1, 1, 1")), false},
      {fileRow.arg(QStringLiteral("'z.jpg', 1, NULL, 1, 1, 1, 1, 1")), false},
      {fileRow.arg(QStringLiteral("'', 1, x'00', 1, 1, 1, 1, 1")), false},
      // Relations: a row must point at an existing primary row.
      {fileRow.arg(QStringLiteral("'v.jpg', 99, x'00', 1, 1, 1, 1, 1")), false},
      {QStringLiteral("INSERT INTO AlbumFiles (AlbumID, FileID) VALUES (42, 42)"), false},
  };
  for (const Case& c : cases) {
    // Refusals differ in their error numbers, so only acceptance is compared; the number is put in
    // the message to help with a failure.
    const long error = ErrorNumberOf([&] { db->Execute(c.sql); });
    // The statement is cut to 120 characters because some cases carry a text of 256.
    EXPECT_EQ(error == 0, c.accepted) << c.sql.left(120).toStdString() << " gave " << error;
  }
}

// Each pair shows how strictly an index compares. Album and camera names ignore letter case, so
// holidays clashes with Holidays, while file names and folders do not, so A.jpg may stand beside
// a.jpg.
TEST_F(SchemaTest, UniqueIndexesRefuseDuplicatesWithError3022) {
  ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
  auto db = OpenDirect();
  AddSampleRows(*db);
  struct Case {
    const char* duplicate;
    const char* allowed;  // a near miss the index lets through
  };
  // The near misses change one part of a key: the same queue file in another folder, or the same
  // file in another album. The last case repeats a primary key instead of an indexed value and
  // must give the same error number.
  const Case cases[] = {
      {"INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
       " VALUES ('a.jpg', 1, x'00', 1, 1, 1, 1, 1)",
       "INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format)"
       " VALUES ('A.jpg', 1, x'00', 1, 1, 1, 1, 1)"},
      {"INSERT INTO Albums (Name) VALUES ('holidays')", "INSERT INTO Albums (Name) VALUES ('Holiday')"},
      {"INSERT INTO Albums (Name) VALUES ('Ãlbum')", nullptr},
      {"INSERT INTO Paths (Folder) VALUES ('/photos/')", "INSERT INTO Paths (Folder) VALUES ('/PHOTOS/')"},
      {"INSERT INTO Queue (File, PathID, Status) VALUES ('c.jpg', 1, 1)",
       "INSERT INTO Queue (File, PathID, Status) VALUES ('c.jpg', 2, 1)"},
      {"INSERT INTO Cameras (Make, Model) VALUES ('MAKER', 'one')",
       "INSERT INTO Cameras (Make, Model) VALUES ('Maker', 'Two')"},
      {"INSERT INTO AlbumFiles (AlbumID, FileID) VALUES (1, 1)",
       "INSERT INTO AlbumFiles (AlbumID, FileID) VALUES (2, 1)"},
      {"INSERT INTO Paths (ID, Folder) VALUES (1, '/elsewhere/')", nullptr},
  };
  // This row must be there before the loop, as one case inserts the same name with a capital. It
  // shows that letter case is set aside beyond ASCII too, which SQLite's own NOCASE does not do.
  db->Execute(QStringLiteral("INSERT INTO Albums (Name) VALUES ('ãlbum')"));
  for (const Case& c : cases) {
    // The statements hold letters outside ASCII, so they are converted as UTF-8.
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute(QString::fromUtf8(c.duplicate)); }), kSqlErrDuplicateKey) << c.duplicate;
    // Accepted rows stay for the cases that follow, so a new near miss must not collide with a
    // later statement. A null pointer marks a case without one.
    if (c.allowed != nullptr) {
      EXPECT_EQ(ErrorNumberOf([&] { db->Execute(QString::fromUtf8(c.allowed)); }), 0) << c.allowed;
    }
  }
}

// Cascades can run over more than one relation. Deleting folder 1 takes files 1 and 2 and one
// queue row, and the files take their two memberships, which leaves 1 path, 1 queue row, 1 file
// and 1 membership. Albums stay, even when emptied.
TEST_F(SchemaTest, DeletingAPrimaryRowDeletesItsDependentRows) {
  struct Case {
    const char* deletion;
    // The counts are filled in by position, so this order must match the numbers in the cases
    // below.
    qint64 paths, queue, files, albums, albumFiles, cameras;
  };
  // Starting from 2 paths, 2 queue rows, 3 files, 2 albums, 3 memberships, 1 camera.
  const Case cases[] = {
      {"DELETE FROM Files WHERE ID = 1", 2, 2, 2, 2, 2, 1},   {"DELETE FROM Albums WHERE ID = 1", 2, 2, 3, 1, 1, 1},
      {"DELETE FROM Paths WHERE ID = 1", 1, 1, 1, 2, 1, 1},   {"DELETE FROM Paths WHERE ID = 2", 1, 1, 2, 2, 2, 1},
      {"DELETE FROM Cameras WHERE ID = 1", 2, 2, 2, 2, 2, 0},
  };
  for (const Case& c : cases) {
    // Each case needs the full sample rows again. Since CreateLibraryDatabase refuses a path that
    // already holds a file, the library goes into a directory made for the case, and path_ is
    // moved there before anything opens it.
    path_ = testenv::MakeDir(QStringLiteral("cascade")) + QStringLiteral("/Library.mdb");
    ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
    auto db = OpenDirect();
    AddSampleRows(*db);
    db->Execute(QString::fromUtf8(c.deletion));
    EXPECT_EQ(CountRows(*db, QStringLiteral("Paths")), c.paths) << c.deletion;
    EXPECT_EQ(CountRows(*db, QStringLiteral("Queue")), c.queue) << c.deletion;
    EXPECT_EQ(CountRows(*db, QStringLiteral("Files")), c.files) << c.deletion;
    EXPECT_EQ(CountRows(*db, QStringLiteral("Albums")), c.albums) << c.deletion;
    EXPECT_EQ(CountRows(*db, QStringLiteral("AlbumFiles")), c.albumFiles) << c.deletion;
    // Deleting a camera deletes its files, but deleting a file leaves its camera: only the last
    // case brings this count to 0.
    EXPECT_EQ(CountRows(*db, QStringLiteral("Cameras")), c.cameras) << c.deletion;
  }
}

// Creating a library must never overwrite a file, even one that is no database at all.
TEST_F(SchemaTest, CreationRefusesAnExistingFileAndLeavesItAlone) {
  QFile existing(path_);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("precious");
  // Closing writes the buffered bytes out, so the file has its content before the creation is
  // tried.
  existing.close();

  EXPECT_FALSE(CreateLibraryDatabase(path_, key_));
  QFile check(path_);
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  // The refusal alone would not show that the file was left alone, so its bytes are read back.
  EXPECT_EQ(check.readAll(), QByteArray("precious"));
}

// The library already has the current version. Target 2 is refused here although the same call
// succeeds from version 1 in a later test, so what counts is the step from the present version and
// not the number alone.
TEST_F(SchemaTest, UpgradeToAnUnknownVersionChangesNothing) {
  ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
  auto db = OpenDirect();
  const QStringList before = DescribeSchema(*db);
  for (const int target : {0, 1, 2, 3, 4, 99}) {
    EXPECT_FALSE(UpgradeSchema(*db, target)) << target;
  }
  // Schema and version number are compared separately, as either could change without the other.
  EXPECT_EQ(DescribeSchema(*db), before);
  EXPECT_EQ(QueryValue(*db, QStringLiteral("SELECT Schema FROM Config")).toInt(), kCurrentSchemaVersion);
}

// Takes a library from version 1 to the current one in a single call. The result must equal
// kCurrentSchema line by line, so that later code need not know whether a file was created new or
// upgraded.
TEST_F(SchemaTest, VersionOneFileIsUpgradedToTheSameSchemaAsANewFile) {
  {
    SqlDatabase db(path_, key_, SqlOpenMode::CreateNew);
    CreateSchemaVersion1(db);
    // CreateSchemaVersion1 makes the tables, and the version is recorded in a step of its own,
    // which has to come before the upgrade that starts from it.
    ASSERT_TRUE(WriteSchemaVersion(db, 1));
    // A row with an id of its own choosing, to be found again under the same id after the upgrade.
    db.Execute(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (7, '/kept/')"));
    EXPECT_EQ(QueryValue(db, QStringLiteral("SELECT count(*) FROM Config WHERE Schema = 1")).toInt(), 1);

    ASSERT_TRUE(UpgradeSchema(db, kCurrentSchemaVersion));
    EXPECT_EQ(DescribeSchema(db), kCurrentSchema);
    SqlStatement config = db.Prepare(QStringLiteral("SELECT Schema, DateCreated, DateUpdated FROM Config"));
    ASSERT_TRUE(config.Step());
    EXPECT_EQ(config.ColumnInt(0), kCurrentSchemaVersion);
    EXPECT_FALSE(config.IsNull(1));
    EXPECT_NEAR(config.ColumnDouble(2), OleNow(), 1.0 / 1440);
    // There is no second row: the upgrade changes the one Config row and does not add another.
    EXPECT_FALSE(config.Step());
    EXPECT_EQ(QueryValue(db, QStringLiteral("SELECT Folder FROM Paths WHERE ID = 7")).toString(),
              QStringLiteral("/kept/"));
  }
}

// A library of version 2 keeps every row, id and id sequence through the
// rebuild of its path fields, and takes folders as deep as this platform's.
TEST_F(SchemaTest, VersionTwoFileIsUpgradedWithItsRowsAndTakesDeepFolders) {
  {
    // The block closes this connection before the file is opened again below, so the upgrade works
    // on what was really stored on disk.
    SqlDatabase db(path_, key_, SqlOpenMode::CreateNew);
    CreateSchemaVersion1(db);
    ASSERT_TRUE(WriteSchemaVersion(db, 1));
    // Stops at version 2, so that the sample rows are written under the older schema.
    ASSERT_TRUE(UpgradeSchema(db, 2));
    AddSampleRows(db);
    // The highest folder id is gone; ids are never handed out twice.
    db.Execute(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (9, '/gone/')"));
    db.Execute(QStringLiteral("DELETE FROM Paths WHERE ID = 9"));
  }
  auto db = OpenDirect();
  const QStringList tables = {QStringLiteral("Paths"),  QStringLiteral("Queue"),      QStringLiteral("Files"),
                              QStringLiteral("Albums"), QStringLiteral("AlbumFiles"), QStringLiteral("Cameras")};
  QMap<QString, qint64> before;
  // Counted before the upgrade, since these numbers serve both for the comparison after it and for
  // the deletion at the end.
  for (const QString& table : tables) before[table] = CountRows(*db, table);

  ASSERT_TRUE(UpgradeSchema(*db, kCurrentSchemaVersion));
  EXPECT_EQ(DescribeSchema(*db), kCurrentSchema);
  for (const QString& table : tables) EXPECT_EQ(CountRows(*db, table), before[table]) << table.toStdString();
  EXPECT_EQ(QueryValue(*db, QStringLiteral("SELECT Schema FROM Config")).toInt(), kCurrentSchemaVersion);
  // The queue's counts start from the rows it held.
  EXPECT_EQ(QueryValue(*db, QStringLiteral("SELECT group_concat(Status || ':' || Total) FROM QueueCounts")).toString(),
            QStringLiteral("1:1,3:1"));
  // The check lists rows of Files whose primary row is missing. An empty answer means that each
  // file still finds its folder and camera after the rebuild.
  EXPECT_TRUE(PragmaRows(*db, QStringLiteral("foreign_key_check"), QStringLiteral("Files")).isEmpty());
  // Relations still cascade from the rebuilt Paths table.
  db->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/new/')"));
  // The highest folder left is 2, so a lost sequence would hand out 3. Only a sequence that still
  // remembers the deleted 9 gives 10.
  EXPECT_EQ(QueryValue(*db, QStringLiteral("SELECT max(ID) FROM Paths")).toInt(), 10);
  // Two slashes and kPathTextSize - 2 letters make exactly kPathTextSize characters, the longest
  // folder expected to fit.
  const QString deep = QLatin1Char('/') + QString(kPathTextSize - 2, QLatin1Char('d')) + QLatin1Char('/');
  SqlStatement insert = db->Prepare(QStringLiteral("INSERT INTO Paths (Folder) VALUES (?1)"));
  insert.BindText(1, deep);
  // The insert runs in Step, so this is where a folder that is too long would throw.
  EXPECT_NO_THROW(insert.Step());
  db->Execute(QStringLiteral("DELETE FROM Paths WHERE ID = 1"));
  // Folder 1 held files 1 and 2 and one queue row, so three of the five rows go and two remain.
  // The folders added above hold nothing and do not change the sum.
  EXPECT_EQ(CountRows(*db, QStringLiteral("Files")) + CountRows(*db, QStringLiteral("Queue")),
            before[QStringLiteral("Files")] + before[QStringLiteral("Queue")] - 3);
}

}  // namespace
