#include <vector>

#include "RecordsFixture.h"
#include "database/AlbumRecords.h"

namespace {

class AlbumRecordsTest : public RecordsTest {
 protected:
  QStringList AlbumNames() {
    QStringList names;
    for (const clsRowAlbum& album : GetAlbums()) {
      names << album.Name;
    }
    return names;
  }
};

TEST_F(AlbumRecordsTest, AlbumsAreListedInTableOrder) {
  EXPECT_TRUE(GetAlbums().empty());
  const QStringList names = {QStringLiteral("Zoo"), kQuoteName, kDropName, QStringLiteral("Été 2024")};
  for (const QString& name : names) {
    const auto album = AddAlbum(name);
    ASSERT_TRUE(album) << name.toStdString();
    EXPECT_EQ(album->Name, name);
    const auto read = ReadAlbum(album->ID);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, name);
  }
  EXPECT_EQ(AlbumNames(), names);
  EXPECT_EQ(Count(QStringLiteral("sqlite_master WHERE name = 'Files'")), 1);
}

TEST_F(AlbumRecordsTest, NamesAreUniqueRegardlessOfLetterCase) {
  ASSERT_TRUE(AddAlbum(QStringLiteral("Été à Noël")));
  const auto other = AddAlbum(QStringLiteral("Other"));
  ASSERT_TRUE(other);
  WatchReports();
  // A taken name gives none and no report.
  for (const QString& taken : {QStringLiteral("Été à Noël"), QStringLiteral("ÉTÉ À NOËL"), QStringLiteral("été à noël")}) {
    EXPECT_FALSE(AddAlbum(taken)) << taken.toStdString();
  }
  EXPECT_TRUE(dialogs_->Shown().empty());

  // Renaming onto another album's name fails and keeps both.
  EXPECT_FALSE(RenameAlbum(other->ID, QStringLiteral("ÉTÉ À NOËL")));
  EXPECT_EQ(OnlyReport().first, ReportTitle(290, kSqlErrDuplicateKey));
  EXPECT_EQ(AlbumNames(), (QStringList{QStringLiteral("Été à Noël"), QStringLiteral("Other")}));

  // A name of its own in other letters is a rename like any other.
  ASSERT_TRUE(RenameAlbum(other->ID, QStringLiteral("OTHER")));
  ASSERT_TRUE(RenameAlbum(other->ID, kDropName));
  EXPECT_EQ(ReadAlbum(other->ID)->Name, kDropName);

  // An empty name is refused by the table.
  WatchReports();
  EXPECT_FALSE(AddAlbum(QString()));
  EXPECT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(GetAlbums().size(), 2u);
}

TEST_F(AlbumRecordsTest, MissingAlbumsAreReported) {
  WatchReports();
  EXPECT_FALSE(ReadAlbum(42));
  EXPECT_EQ(OnlyReport(), std::make_pair(ReportTitle(289, kRaisedErrorNumber), GetConst(430)));
  WatchReports();
  EXPECT_FALSE(RenameAlbum(42, QStringLiteral("New")));
  ASSERT_EQ(dialogs_->Shown().size(), 2u);  // the read, then the rename
  EXPECT_EQ(dialogs_->Shown().back().Title, ReportTitle(290, kRaisedErrorNumber));
  EXPECT_EQ(dialogs_->Shown().back().Prompt, GetConst(431));
  EXPECT_TRUE(GetAlbums().empty());
}

TEST_F(AlbumRecordsTest, MembershipIsAddedOnceAndRemovedQuietly) {
  const std::int32_t file = AddFileRecord(Image(QStringLiteral("/m/"), QStringLiteral("a.jpg")));
  const auto album = AddAlbum(QStringLiteral("Album"));
  ASSERT_GT(file, 0);
  ASSERT_TRUE(album);
  WatchReports();
  EXPECT_TRUE(AddFileToAlbum(album->ID, file));
  EXPECT_TRUE(AddFileToAlbum(album->ID, file));
  EXPECT_TRUE(dialogs_->Shown().empty());
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 1);

  // Neither a missing album nor a missing file can be a member.
  Settings.DebugMode = 0;
  EXPECT_FALSE(AddFileToAlbum(album->ID + 1, file));
  EXPECT_FALSE(AddFileToAlbum(album->ID, file + 1));
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 1);

  EXPECT_TRUE(RemoveFileFromAlbum(album->ID, file));
  EXPECT_TRUE(RemoveFileFromAlbum(album->ID, file));
  EXPECT_EQ(Rows(QStringLiteral("AlbumFiles")), 0);
  EXPECT_EQ(CountFiles(), 1);

  AppState.Connected = false;
  EXPECT_FALSE(AddFileToAlbum(album->ID, file));
}

}  // namespace
