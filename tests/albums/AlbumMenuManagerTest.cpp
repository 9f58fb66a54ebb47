/*
 * Checks clsAlbumMenuManager, a most-recently-used list of albums, through its order, its capacity
 * and its text form. Promote puts an album at position 1 and pushes others down, and GetIDList
 * writes the ids from the top as comma-separated text. The first group of tests builds its albums
 * in memory and needs no library. The AlbumMenuIdListTest group uses the fixture's database, since
 * the text holds ids alone and LoadIDList has to look up the names.
 */
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "AlbumsFixture.h"
#include "albums/clsAlbumMenuManager.h"
#include "app/OpenLibrary.h"
#include "database/AlbumRecords.h"

namespace {

clsRowAlbum Album(std::int32_t id) {
  clsRowAlbum album;
  album.ID = id;
  album.Name = QStringLiteral("Album %1").arg(id);
  return album;
}

// Runs operations written as "P3" (promote album 3), "D3" (delete album 3),
// "I3" (delete id 3), "P-" and "D-" (promote and delete none).
void ApplyOperations(clsAlbumMenuManager& menu, const QString& operations) {
  for (const QString& operation : operations.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString argument = operation.mid(1);
    const std::optional<clsRowAlbum> album =
        argument == QLatin1String("-") ? std::nullopt : std::optional<clsRowAlbum>(Album(argument.toInt()));
    switch (operation[0].toLatin1()) {
      case 'P':
        menu.Promote(album);
        break;
      case 'D':
        menu.Delete(album);
        break;
      case 'I':
        menu.DeleteFromId(argument.toInt());
        break;
      default:
        // FAIL() returns from this helper only; the calling test goes on to its comparison.
        FAIL() << operation.toStdString();
    }
  }
}

}  // namespace

TEST(AlbumMenuManager, PromoteAndDeleteOrders) {
  // Traced example: P1 P2 P3 gives 3,2,1, then I1 leaves 3,2 and P1 puts the album back on top as
  // 1,3,2.
  const struct {
    const char* operations;
    const char* order;
  } cases[] = {
      {"", ""},
      {"P1 P2 P3", "3,2,1"},
      {"P1 P2 P3 P3", "3,2,1"},  // the top album promoted again stays where it is
      {"P1 P2 P3 P1", "1,3,2"},
      {"P1 P2 P3 P2 P2", "2,3,1"},
      {"P1 P2 P3 D2", "3,1"},
      {"P1 P2 P3 I3", "2,1"},
      {"P1 P2 P3 I1 P1", "1,3,2"},
      {"P1 P2 I0 I9 D9", "2,1"},  // id 0 and absent albums: nothing
      {"P1 P- D- P2", "2,1"},     // none: nothing
  };
  for (const auto& c : cases) {
    clsAlbumMenuManager menu;
    ApplyOperations(menu, QString::fromLatin1(c.operations));
    EXPECT_EQ(menu.GetIDList(), QString::fromLatin1(c.order)) << c.operations;
  }
}

TEST(AlbumMenuManager, GetAlbumByPosition) {
  clsAlbumMenuManager menu;
  ApplyOperations(menu, QStringLiteral("P4 P8"));
  ASSERT_TRUE(menu.GetAlbum(1).has_value());
  EXPECT_EQ(menu.GetAlbum(1)->ID, 8);
  EXPECT_EQ(menu.GetAlbum(1)->Name, QStringLiteral("Album 8"));
  EXPECT_EQ(menu.GetAlbum(2)->ID, 4);
  // Positions count from 1 at the top, so with two albums both 0 and 3 lie outside and give no
  // album.
  for (const std::int32_t outside : {-1, 0, 3}) EXPECT_FALSE(menu.GetAlbum(outside).has_value()) << outside;
}

TEST(AlbumMenuManager, EntriesKeepTheNameTheyWerePromotedWith) {
  clsAlbumMenuManager menu;
  clsRowAlbum album = Album(5);
  // Promote stores the name as it is now. A later change to the caller's row shows up only after
  // the same id is promoted again, which updates the entry without adding one.
  menu.Promote(album);
  album.Name = QStringLiteral("Renamed");
  EXPECT_EQ(menu.GetAlbum(1)->Name, QStringLiteral("Album 5"));
  menu.Promote(album);
  EXPECT_EQ(menu.Count(), 1);
  EXPECT_EQ(menu.GetAlbum(1)->Name, QStringLiteral("Renamed"));
}

TEST(AlbumMenuManager, Capacity) {
  clsAlbumMenuManager menu;
  EXPECT_EQ(menu.MaxItems(), 15);
  for (int id = 1; id <= 15; ++id) menu.Promote(Album(id));
  EXPECT_EQ(menu.Count(), 15);

  // Full: a new album drops the least recently used one.
  menu.Promote(Album(16));
  EXPECT_EQ(menu.Count(), 15);
  EXPECT_EQ(menu.GetAlbum(1)->ID, 16);
  EXPECT_EQ(menu.GetAlbum(15)->ID, 2);

  // Lowering the limit cuts from the bottom at once: 16 down to 2 becomes 16,15,14. Raising it
  // again brings nothing back, and with a limit of 0 a promotion adds nothing.
  menu.SetMaxItems(3);
  EXPECT_EQ(menu.GetIDList(), QStringLiteral("16,15,14"));
  menu.SetMaxItems(10);
  EXPECT_EQ(menu.Count(), 3);
  menu.SetMaxItems(0);
  EXPECT_EQ(menu.Count(), 0);
  menu.Promote(Album(1));
  EXPECT_EQ(menu.Count(), 0);
}

// GetIDList and LoadIDList read albums from a library.
using AlbumMenuIdListTest = AlbumsTest;

TEST_F(AlbumMenuIdListTest, RoundTripInTheOrderOfTheText) {
  QStringList names;
  for (int i = 1; i <= 12; ++i) names << QStringLiteral("Trip %1").arg(i);
  const std::vector<std::int32_t> ids = AddAlbums(names);
  // The ids 7, 5 and 12 below are literals, which works only in a library that numbers its albums
  // from 1.
  ASSERT_EQ(ids.back(), 12);

  clsAlbumMenuManager saved;
  for (const std::int32_t id : {7, 5, 12}) saved.Promote(ReadAlbum(*Library().Database(), id));
  ASSERT_EQ(saved.GetIDList(), QStringLiteral("12,5,7"));

  clsAlbumMenuManager loaded;
  // Album 1 is put in first to show that loading replaces the list rather than adding to it.
  loaded.Promote(ReadAlbum(*Library().Database(), 1));
  loaded.LoadIDList(*Library().Database(), saved.GetIDList());
  EXPECT_EQ(loaded.GetIDList(), QStringLiteral("12,5,7"));
  EXPECT_EQ(loaded.GetAlbum(1)->Name, QStringLiteral("Trip 12"));
  EXPECT_EQ(loaded.GetAlbum(3)->Name, QStringLiteral("Trip 7"));
}

TEST_F(AlbumMenuIdListTest, LoadingSkipsWhatNamesNoAlbumAndKeepsTheFirstOnes) {
  AddAlbums({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  // Blanks and empty parts are passed over, as are 99, x, -1 and 0. With a limit of 2, the text
  // 2,1,3 must give 2,1; promoting from left to right would end with 3,1.
  const struct {
    const char* text;
    std::int32_t capacity;
    const char* order;
  } cases[] = {
      {" 3 ,, 99,1 ", 15, "3,1"},
      {"2,1,3", 2, "2,1"},
      {"x,2,-1,0", 15, "2"},
      {"99", 15, ""},
  };
  for (const auto& c : cases) {
    clsAlbumMenuManager menu;
    menu.SetMaxItems(c.capacity);
    menu.LoadIDList(*Library().Database(), QString::fromLatin1(c.text));
    EXPECT_EQ(menu.GetIDList(), QString::fromLatin1(c.order)) << c.text;
  }

  // An empty text leaves the list as it is.
  clsAlbumMenuManager menu;
  menu.Promote(ReadAlbum(*Library().Database(), 2));
  menu.LoadIDList(*Library().Database(), QString());
  EXPECT_EQ(menu.GetIDList(), QStringLiteral("2"));
}
