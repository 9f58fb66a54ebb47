/*
 * Tests how image files are stored in the library with their folders, cameras and album
 * memberships, and how they are read back, listed and deleted. Records go in through
 * AddFileRecord, which returns a positive id or 0 when refused; the tests then read the row or
 * query the tables directly to see what was stored. Folders and cameras have rows of their own
 * that files share, with exact comparison for folders and comparison without letter case for
 * cameras. Conversion of loose values to optional numbers is checked first, since coordinates
 * depend on it.
 */
#include <cmath>
#include <map>
#include <optional>

#include <QVariant>

#include "RecordsFixture.h"
#include "core/TextIds.h"
#include "database/AlbumRecords.h"
#include "database/LibraryDatabase.h"
#include "database/clsRowFile.h"

namespace {

class FileRecordsTest : public RecordsTest {
 protected:
  // Ids and sort values of a file list, read to its end.
  static std::map<std::int32_t, double> ReadAll(SqlStatement& list) {
    // Being a map, the result is ordered by id, so comparisons check which rows came and their
    // values, not the order in which the query gave them.
    std::map<std::int32_t, double> rows;
    // An opened list already stands on its first row, so the row is read before the step. Stepping
    // first would lose it.
    for (; list.HasRow(); list.Step()) {
      rows[list.ColumnInt(0)] = list.ColumnDouble(1);
    }
    return rows;
  }
};

TEST(ToNullableDoubleTest, NumbersPassAndEverythingElseIsNull) {
  struct Case {
    QVariant value;
    std::optional<double> expected;
  };
  // Spaces around a number and exponents are accepted. A decimal comma is not, whatever the
  // locale, and neither are "nan" and "inf", which parse as doubles but are no usable values. true
  // is null too, although a QVariant would readily convert it to 1.
  const Case cases[] = {
      {QVariant(), std::nullopt},
      {QString(), std::nullopt},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral("north"), std::nullopt},
      {QStringLiteral("12,5"), std::nullopt},
      {QStringLiteral("nan"), std::nullopt},
      {QStringLiteral("inf"), std::nullopt},
      {QVariant(std::nan("")), std::nullopt},
      {QVariant(true), std::nullopt},
      {QStringLiteral("48.8584"), 48.8584},
      {QStringLiteral(" -122.5 "), -122.5},
      {QStringLiteral("1e3"), 1000.0},
      {QVariant(7), 7.0},
      {QVariant(qint64{-3}), -3.0},
      {QVariant(2.25), 2.25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToNullableDouble(c.value), c.expected) << c.value.toString().toStdString();
  }
}

TEST(clsRowFileTest, ThumbTakesOnlyByteArrays) {
  clsRowFile file;
  // The length is given so that the array holds exactly these two bytes.
  file.SetThumb(QByteArray("\xff\xd8", 2));
  long number = 0;
  QString description;
  try {
    file.SetThumb(QStringLiteral("not bytes"));
  } catch (...) {
    number = CurrentError().Number;
    description = CurrentError().Description;
  }
  EXPECT_EQ(number, 5);
  EXPECT_EQ(description, QStringLiteral("Invalid data type: Byte array expected"));
  // The refused value must leave the earlier thumbnail in place.
  EXPECT_EQ(file.Thumb(), QByteArray("\xff\xd8", 2));
}

TEST_F(FileRecordsTest, StoredFileReadsBackWithEveryDetail) {
  FileRecord record = Image(QStringLiteral("/photos/2024/"), kQuoteName + QStringLiteral(".jpg"));
  // A zero byte in front shows that the thumbnail is stored by length; handled as a C string it
  // would come back empty.
  record.Thumbnail[0] = '\0';
  // The coordinates arrive as text, as a number and as text that is no number. The first two read
  // back as doubles and the last as no value.
  record.Latitude = QStringLiteral("48.8584");
  record.Longitude = 2.2945;
  record.Altitude = QStringLiteral("high");
  const std::int32_t id = AddFileRecord(Library(), record);
  ASSERT_GT(id, 0);
  EXPECT_EQ(CountFiles(Library()), 1);

  const auto row = GetFileRow(Library(), id);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->ID, id);
  EXPECT_EQ(row->Name, record.Name);
  EXPECT_EQ(row->Path, record.Folder);
  EXPECT_EQ(row->Thumb(), record.Thumbnail);
  EXPECT_EQ(row->Width, 4000);
  EXPECT_EQ(row->Height, 3000);
  EXPECT_EQ(row->Orientation, kOrientationLandscape);
  EXPECT_EQ(row->Size, 123456);
  EXPECT_EQ(row->Format, kFormatJpeg);
  EXPECT_DOUBLE_EQ(row->DateTaken, 45000.5);
  // The date added is set when the file is stored. OLE dates count in days, so 1.0 / 24 allows one
  // hour of difference.
  EXPECT_NEAR(row->DateAdded, OleNow(), 1.0 / 24);
  EXPECT_EQ(row->Make, QStringLiteral("Canon"));
  EXPECT_EQ(row->Model, QStringLiteral("EOS 5D"));
  EXPECT_EQ(row->Latitude, 48.8584);
  EXPECT_EQ(row->Longitude, 2.2945);
  EXPECT_EQ(row->Altitude, std::nullopt);
  // Looks at the column itself, to tell a real NULL from stored text that merely reads back as no
  // value.
  EXPECT_TRUE(QueryValue(Library(), QStringLiteral("SELECT typeof(Altitude) FROM Files")).toString() ==
              QStringLiteral("null"));

  // The same name and folder once more is refused; the file stays single.
  EXPECT_EQ(AddFileRecord(Library(), record), 0);
  EXPECT_EQ(CountFiles(Library()), 1);

  ASSERT_TRUE(DeleteFileRecord(Library(), id));
  // A deleted file gives no row, and asking for it is not an error that stops the test.
  EXPECT_FALSE(GetFileRow(Library(), id));
  EXPECT_EQ(CountFiles(Library()), 0);
  // Folder and camera rows stay.
  EXPECT_EQ(Rows(QStringLiteral("Paths")), 1);
  EXPECT_EQ(Rows(QStringLiteral("Cameras")), 1);
}

TEST_F(FileRecordsTest, CamerasAreSharedRegardlessOfLetterCase) {
  struct Case {
    QString make;
    QString model;
    bool sameAsFirst;
  };
  const Case cases[] = {
      {QStringLiteral("Électro Ñoño"), QStringLiteral("Modèle Ω"), true},
      {QStringLiteral("ÉLECTRO ÑOÑO"), QStringLiteral("MODÈLE ω"), true},
      {QStringLiteral("électro ñoño"), QStringLiteral("modèle Ω"), true},
      {QStringLiteral("Electro Nono"), QStringLiteral("Modele O"), false},
      {QStringLiteral("Électro Ñoño"), QString(), false},
  };
  // This file fixes the camera row and its spelling before the cases run. It is named 0.jpg, and
  // the cases count from 1, so no name is used twice in the folder.
  const std::int32_t first = AddFileRecord(Library(), [&] {
    FileRecord r = Image(QStringLiteral("/c/"), QStringLiteral("0.jpg"));
    r.Make = cases[0].make;
    r.Model = cases[0].model;
    return r;
  }());
  ASSERT_GT(first, 0);
  // With false as its last argument the call only looks the camera up, so a positive id proves
  // that the first file created it.
  const std::int32_t firstCamera = GetCameraId(Library(), cases[0].make, cases[0].model, false);
  ASSERT_GT(firstCamera, 0);
  int n = 1;
  for (const Case& c : cases) {
    FileRecord record = Image(QStringLiteral("/c/"), QString::number(n++) + QStringLiteral(".jpg"));
    record.Make = c.make;
    record.Model = c.model;
    const std::int32_t id = AddFileRecord(Library(), record);
    ASSERT_GT(id, 0);
    // Reads the camera number straight from the file's row, because names read back could not show
    // whether two files share one camera.
    const qint64 camera =
        QueryValue(Library(), QStringLiteral("SELECT CameraID FROM Files WHERE ID = ") + QString::number(id))
            .toLongLong();
    EXPECT_EQ(camera == firstCamera, c.sameAsFirst) << c.make.toStdString() << " / " << c.model.toStdString();
  }
  // The three spellings of the first camera share one row. The unaccented name and the make
  // without a model add one each, which makes three: accents and a missing model do count as
  // differences.
  EXPECT_EQ(Rows(QStringLiteral("Cameras")), 3);
  // The row keeps the letters first stored.
  EXPECT_EQ(GetFileRow(Library(), first)->Make, cases[0].make);
}

TEST_F(FileRecordsTest, FileWithoutCameraHasNullCamera) {
  FileRecord record = Image(QStringLiteral("/c/"), QStringLiteral("plain.png"));
  record.Make.clear();
  record.Model.clear();
  const std::int32_t id = AddFileRecord(Library(), record);
  ASSERT_GT(id, 0);
  // Even when asked to add, an empty make and model give 0 and create no row.
  EXPECT_EQ(GetCameraId(Library(), QString(), QString(), true), 0);
  EXPECT_EQ(Rows(QStringLiteral("Cameras")), 0);
  EXPECT_EQ(Count(QStringLiteral("Files WHERE CameraID IS NULL")), 1);
  // The file must be found although it has no camera row to go with it; its make and model then
  // read as empty.
  const auto row = GetFileRow(Library(), id);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->Make.isEmpty());
  EXPECT_TRUE(row->Model.isEmpty());
}

TEST_F(FileRecordsTest, FoldersAndFileNamesCompareExactly) {
  // The folders differ only in case in the first two entries, the names only in case in the second
  // and third. All five files must be accepted as different.
  const std::pair<QString, QString> files[] = {
      {QStringLiteral("/Pics/"), QStringLiteral("a.jpg")},
      {QStringLiteral("/pics/"), QStringLiteral("a.jpg")},
      {QStringLiteral("/pics/"), QStringLiteral("A.JPG")},
      {QStringLiteral("/pics/"), kDropName},
      {QStringLiteral("/") + kQuoteName + QStringLiteral("/"), kQuoteName},
  };
  for (const auto& [folder, name] : files) {
    ASSERT_GT(AddFileRecord(Library(), Image(folder, name)), 0) << (folder + name).toStdString();
  }
  // Five files but three folders: "/pics/" is shared by three of them.
  EXPECT_EQ(Rows(QStringLiteral("Paths")), 3);
  EXPECT_EQ(Rows(QStringLiteral("Files")), 5);
  for (const auto& [folder, name] : files) {
    // The question takes the full path, which has to be split back into the same folder and name
    // that were stored.
    EXPECT_TRUE(FileRecordExists(Library(), folder + name)) << (folder + name).toStdString();
    EXPECT_GT(GetPathId(Library(), folder, false), 0);
  }
  EXPECT_FALSE(FileRecordExists(Library(), QStringLiteral("/PICS/a.jpg")));
  EXPECT_FALSE(FileRecordExists(Library(), QStringLiteral("/pics/a.JPG")));
  // A single space at the end makes it another name.
  EXPECT_FALSE(FileRecordExists(Library(), QStringLiteral("/Pics/a.jpg ")));
  EXPECT_EQ(GetPathId(Library(), QStringLiteral("/PICS/"), false), 0);

  // A folder the library has never seen is not added by the question.
  EXPECT_FALSE(FileRecordExists(Library(), QStringLiteral("/elsewhere/a.jpg")));
  EXPECT_EQ(Rows(QStringLiteral("Paths")), 3);
  EXPECT_EQ(Count(QStringLiteral("sqlite_master WHERE name = 'Files'")), 1);
}

TEST_F(FileRecordsTest, FileIdListChecksItsSortFieldExactly) {
  FileRecord older = Image(QStringLiteral("/l/"), QStringLiteral("1.jpg"));
  older.DateTaken = 40000;
  FileRecord newer = Image(QStringLiteral("/l/"), QStringLiteral("2.jpg"));
  newer.DateTaken = 41000;
  const std::int32_t a = AddFileRecord(Library(), older);
  const std::int32_t b = AddFileRecord(Library(), newer);
  // This file keeps the date the fixture gives, 45000.5, which the lists below expect.
  const std::int32_t c = AddFileRecord(Library(), Image(QStringLiteral("/l/"), QStringLiteral("3.jpg")));
  ASSERT_TRUE(a > 0 && b > 0 && c > 0);
  const auto album = AddAlbum(Library(), QStringLiteral("Trip"));
  ASSERT_TRUE(album);
  ASSERT_TRUE(AddFileToAlbum(Library(), album->ID, a));
  ASSERT_TRUE(AddFileToAlbum(Library(), album->ID, c));

  // An album number of 0, or a negative one as further down, lists the whole library; a positive
  // one lists only that album's files.
  auto taken = OpenFileIdList(Library(), QStringLiteral("dateTaken"), 0);
  ASSERT_TRUE(taken);
  EXPECT_EQ(ReadAll(*taken), (std::map<std::int32_t, double>{{a, 40000}, {b, 41000}, {c, 45000.5}}));
  auto inAlbum = OpenFileIdList(Library(), QStringLiteral("dateTaken"), album->ID);
  ASSERT_TRUE(inAlbum);
  EXPECT_EQ(ReadAll(*inAlbum), (std::map<std::int32_t, double>{{a, 40000}, {c, 45000.5}}));
  auto added = OpenFileIdList(Library(), QStringLiteral("dateAdded"), -1);
  ASSERT_TRUE(added);
  // Only the number of rows is checked, since the dates added depend on when the test runs.
  EXPECT_EQ(ReadAll(*added).size(), 3u);
  // An unknown album gives an open list without rows, not a null one, which is kept for failures.
  auto empty = OpenFileIdList(Library(), QStringLiteral("dateAdded"), album->ID + 1);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(IsRecordsetEmpty(empty.get()));

  // The field must match an accepted spelling exactly. Other letter case is refused, and so are a
  // real column that is no sort field and a text that carries SQL of its own.
  for (const QString& field : {QStringLiteral("DateAdded"), QStringLiteral("datetaken"), QStringLiteral("Name"),
                               QStringLiteral("dateAdded FROM Files; DROP TABLE Files; --")}) {
    WatchReports();
    EXPECT_FALSE(OpenFileIdList(Library(), field, 0)) << field.toStdString();
    EXPECT_EQ(OnlyReport(), std::make_pair(ReportTitle(ConstId::ReportOpenFileIdList, kRaisedErrorNumber),
                                           GetConst(ConstId::BadFileListSortField)));
  }
  // All three files are still there, so nothing from the refused fields was run.
  EXPECT_EQ(CountFiles(Library()), 3);

  Settings.DebugMode = 0;
  Library().Close();
  // With the database closed, both calls answer with nothing instead of letting an exception out.
  EXPECT_FALSE(OpenFileIdList(Library(), QStringLiteral("dateAdded"), 0));
  EXPECT_FALSE(GetFileRow(Library(), a));
}

TEST_F(FileRecordsTest, DeletingFilesAndAlbumsCascadesToMemberships) {
  const std::int32_t a = AddFileRecord(Library(), Image(QStringLiteral("/m/"), QStringLiteral("a.jpg")));
  const std::int32_t b = AddFileRecord(Library(), Image(QStringLiteral("/m/"), QStringLiteral("b.jpg")));
  const auto first = AddAlbum(Library(), QStringLiteral("First"));
  const auto second = AddAlbum(Library(), QStringLiteral("Second"));
  ASSERT_TRUE(first && second);
  // Both files join both albums, which gives four memberships to start from.
  for (const std::int32_t album : {first->ID, second->ID}) {
    for (const std::int32_t file : {a, b}) {
      ASSERT_TRUE(AddFileToAlbum(Library(), album, file));
    }
  }
  ASSERT_TRUE(DeleteFileRecord(Library(), a));
  EXPECT_EQ(Count(QStringLiteral("AlbumFiles WHERE FileID = ") + QString::number(a)), 0);
  // Deleting file a takes its membership in both albums: 4 - 2 = 2.
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 2);

  ASSERT_TRUE(DeleteAlbum(Library(), first->ID));
  // What remains is file b in the second album.
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 1);
  // Deleting an album removes its memberships but not the files that were in it.
  EXPECT_TRUE(GetFileRow(Library(), b));
  EXPECT_EQ(CountFiles(Library()), 1);
  // Deleting what does not exist is no failure.
  EXPECT_TRUE(DeleteFileRecord(Library(), a));
  EXPECT_TRUE(DeleteAlbum(Library(), first->ID));
}

}  // namespace
