/*
 * Tests storing, renaming and listing albums, and adding files to them, against a library database
 * supplied by the fixture. Each test writes through the record functions, then checks the tables
 * by counting rows and the error reports through the dialogs the fixture records. An expected
 * refusal, such as a taken name, must stay silent, while a real failure must be reported.
 */
#include <vector>

#include "RecordsFixture.h"
#include "core/TextIds.h"
#include "database/AlbumRecords.h"

namespace {

class AlbumRecordsTest : public RecordsTest {
 protected:
  // Keeps the order in which GetAlbums returns the albums, so tests can compare order and content
  // at once.
  QStringList AlbumNames() {
    QStringList names;
    for (const clsRowAlbum& album : GetAlbums(Library())) {
      names << album.Name;
    }
    return names;
  }
};

TEST_F(AlbumRecordsTest, AlbumsAreListedInTableOrder) {
  EXPECT_TRUE(GetAlbums(Library()).empty());
  // "Zoo" comes first so that a list sorted by name would fail. The names are compared letter by
  // letter after a round trip through the table.
  const QStringList names = {QStringLiteral("Zoo"), kQuoteName, kDropName, QStringLiteral("Été 2024")};
  for (const QString& name : names) {
    const auto album = AddAlbum(Library(), name);
    ASSERT_TRUE(album) << name.toStdString();
    EXPECT_EQ(album->Name, name);
    const auto read = ReadAlbum(Library(), album->ID);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, name);
  }
  EXPECT_EQ(AlbumNames(), names);
  // The Files table must still be in the schema, which shows that the names were stored as data
  // and not run as SQL.
  EXPECT_EQ(Count(QStringLiteral("sqlite_master WHERE name = 'Files'")), 1);
}

TEST_F(AlbumRecordsTest, NamesAreUniqueRegardlessOfLetterCase) {
  // The accents matter: SQLite's own NOCASE folds only A to Z, so it would let "ÉTÉ À NOËL" in
  // beside this name.
  ASSERT_TRUE(AddAlbum(Library(), QStringLiteral("Été à Noël")));
  const auto other = AddAlbum(Library(), QStringLiteral("Other"));
  ASSERT_TRUE(other);
  // Starts a fresh record of reports. The tests call it again before a new group of checks, so
  // that the counts cover only what follows.
  WatchReports();
  // A taken name gives none and no report.
  for (const QString& taken :
       {QStringLiteral("Été à Noël"), QStringLiteral("ÉTÉ À NOËL"), QStringLiteral("été à noël")}) {
    EXPECT_FALSE(AddAlbum(Library(), taken)) << taken.toStdString();
  }
  EXPECT_TRUE(dialogs_->Shown().empty());

  // Renaming onto another album's name fails and keeps both.
  EXPECT_FALSE(RenameAlbum(Library(), other->ID, QStringLiteral("ÉTÉ À NOËL")));
  // Unlike adding, renaming to a taken name is reported, with the duplicate key error in the
  // title.
  EXPECT_EQ(OnlyReport().first, ReportTitle(ConstId::ReportRenameAlbum, kSqlErrDuplicateKey));
  EXPECT_EQ(AlbumNames(), (QStringList{QStringLiteral("Été à Noël"), QStringLiteral("Other")}));

  // A name of its own in other letters is a rename like any other.
  ASSERT_TRUE(RenameAlbum(Library(), other->ID, QStringLiteral("OTHER")));
  ASSERT_TRUE(RenameAlbum(Library(), other->ID, kDropName));
  EXPECT_EQ(ReadAlbum(Library(), other->ID)->Name, kDropName);

  // An empty name is refused by the table.
  WatchReports();
  EXPECT_FALSE(AddAlbum(Library(), QString()));
  EXPECT_EQ(dialogs_->Shown().size(), 1u);
  // The refused empty name left no row behind.
  EXPECT_EQ(GetAlbums(Library()).size(), 2u);
}

TEST_F(AlbumRecordsTest, MissingAlbumsAreReported) {
  WatchReports();
  EXPECT_FALSE(ReadAlbum(Library(), 42));
  // The title carries the number of an error raised by the code itself, and the prompt is the
  // exact constant for a missing album.
  EXPECT_EQ(OnlyReport(),
            std::make_pair(ReportTitle(ConstId::ReportReadAlbum, kRaisedErrorNumber), GetConst(ConstId::AlbumMissing)));
  WatchReports();
  EXPECT_FALSE(RenameAlbum(Library(), 42, QStringLiteral("New")));
  ASSERT_EQ(dialogs_->Shown().size(), 2u);  // the read, then the rename
  EXPECT_EQ(dialogs_->Shown().back().Title, ReportTitle(ConstId::ReportRenameAlbum, kRaisedErrorNumber));
  EXPECT_EQ(dialogs_->Shown().back().Prompt, GetConst(ConstId::AlbumToRenameMissing));
  EXPECT_TRUE(GetAlbums(Library()).empty());
}

TEST_F(AlbumRecordsTest, MembershipIsAddedOnceAndRemovedQuietly) {
  const std::int32_t file = AddFileRecord(Library(), Image(QStringLiteral("/m/"), QStringLiteral("a.jpg")));
  const auto album = AddAlbum(Library(), QStringLiteral("Album"));
  ASSERT_GT(file, 0);
  ASSERT_TRUE(album);
  WatchReports();
  EXPECT_TRUE(AddFileToAlbum(Library(), album->ID, file));
  // Adding a member again succeeds but stores no second row.
  EXPECT_TRUE(AddFileToAlbum(Library(), album->ID, file));
  EXPECT_TRUE(dialogs_->Shown().empty());
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 1);

  // Neither a missing album nor a missing file can be a member.
  Settings.DebugMode = 0;
  // The table holds a single album and a single file, so the next number belongs to neither.
  EXPECT_FALSE(AddFileToAlbum(Library(), album->ID + 1, file));
  EXPECT_FALSE(AddFileToAlbum(Library(), album->ID, file + 1));
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 1);

  EXPECT_TRUE(RemoveFileFromAlbum(Library(), album->ID, file));
  // Removing a file that is no longer a member counts as success.
  EXPECT_TRUE(RemoveFileFromAlbum(Library(), album->ID, file));
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 0);
  // Leaving an album does not remove the file from the library.
  EXPECT_EQ(CountFiles(Library()), 1);

  Library().Close();
  EXPECT_FALSE(AddFileToAlbum(Library(), album->ID, file));
}

TEST_F(AlbumRecordsTest, ManyFilesJoinAnAlbumInOneTransaction) {
  std::vector<std::int32_t> files;
  for (int i = 0; i < 5; ++i) {
    files.push_back(AddFileRecord(Library(), Image(QStringLiteral("/m/"), QStringLiteral("%1.jpg").arg(i))));
    ASSERT_GT(files.back(), 0);
  }
  const auto album = AddAlbum(Library(), QStringLiteral("Album"));
  ASSERT_TRUE(album);
  ASSERT_TRUE(AddFileToAlbum(Library(), album->ID, files[0]));
  WatchReports();

  // A member already, a file twice, and an id the library no longer holds.
  const std::int32_t stale = files.back() + 100;
  // Of the five ids only files 3 and 1 are new: 0 is a member already, the stale id is skipped and
  // the second 3 adds nothing. That makes 1 + 2 = 3 rows.
  EXPECT_TRUE(AddFilesToAlbum(Library(), album->ID, {files[3], files[0], stale, files[1], files[3]}));
  EXPECT_EQ(Count(QStringLiteral("AlbumFiles WHERE AlbumID = %1").arg(album->ID)), 3);
  EXPECT_TRUE(dialogs_->Shown().empty());

  // No album of that number: nothing is added.
  Settings.DebugMode = 0;
  EXPECT_FALSE(AddFilesToAlbum(Library(), album->ID + 1, {files[2]}));
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 3);

  // A failure part-way takes back the files added before it.
  Library().Execute(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON AlbumFiles WHEN NEW.FileID = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(files[4]));
  EXPECT_FALSE(AddFilesToAlbum(Library(), album->ID, {files[2], files[4]}));
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 3);
  // A transaction left open here would take in the writes that follow.
  EXPECT_FALSE(Library().InTransaction());
  // The relations hold again for every other write.
  EXPECT_FALSE(AddFileToAlbum(Library(), album->ID, stale));

  Library().Close();
  EXPECT_FALSE(AddFilesToAlbum(Library(), album->ID, {files[2]}));
}

}  // namespace
