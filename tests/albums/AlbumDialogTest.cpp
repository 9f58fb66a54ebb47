/*
 * Drives the dialog that creates and renames albums and checks its title, its messages, whether OK
 * closes it and what the library holds afterwards. The tests open it through the album list
 * window, while SubmitAlbumDialog types a name and presses OK during the opening call. Results
 * come from the returned AlbumDialogRun, the recorded prompts and the database. Table rows run in
 * order against one library, so a row's expected albums include the effects of the rows above it.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringList>

#include "AlbumsFixture.h"
#include "albums/AlbumMenus.h"
#include "albums/frmAlbums.h"
#include "app/OpenLibrary.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"

namespace {

QStringList AlbumNames() {
  QStringList names;
  for (const clsRowAlbum& album : GetAlbums(*Library().Database())) names << album.Name;
  return names;
}

// Expected outcome of one OK: the dialog closes, or it stays open after the
// message of a text.
struct Outcome {
  const char* typed;
  bool closes;
  int message;  // 0: none
  QStringList albumsAfter;
};

}  // namespace

using AlbumDialogTest = AlbumsTest;

TEST_F(AlbumDialogTest, CreatingAnAlbum) {
  AddAlbums({QStringLiteral("Summer"), QStringLiteral("été")});
  // Id 0 makes RunAlbumDialog create an album. ÉTÉ is refused beside été, so the clash test
  // ignores case beyond ASCII; the blanks around Winter are dropped before saving, and three
  // blanks count as no name.
  const Outcome cases[] = {
      {"", false, TextId::AlbumNameMissing, {"Summer", "été"}},
      {"   ", false, TextId::AlbumNameMissing, {"Summer", "été"}},
      {"SUMMER", false, TextId::AlbumNameTaken, {"Summer", "été"}},
      {"ÉTÉ", false, TextId::AlbumNameTaken, {"Summer", "été"}},
      {"  Winter  ", true, 0, {"Summer", "été", "Winter"}},
      {"Rock 'n' \"roll\"; --", true, 0, {"Summer", "été", "Winter", "Rock 'n' \"roll\"; --"}},
  };
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  for (const Outcome& c : cases) {
    // Prompts from the previous row would otherwise be counted against this one.
    dialogs_->Clear();
    const AlbumDialogRun run = SubmitAlbumDialog([window] { window->RunAlbumDialog(0); }, QString::fromUtf8(c.typed));
    ASSERT_TRUE(run.Shown) << c.typed;
    EXPECT_EQ(run.Title, GetText(TextId::NewAlbumCaption));
    EXPECT_EQ(run.ClosedByOk, c.closes) << c.typed;
    EXPECT_EQ(Prompts(), c.message == 0 ? QStringList{} : QStringList{GetText(c.message)}) << c.typed;
    EXPECT_EQ(AlbumNames(), c.albumsAfter) << c.typed;
  }
  // Each album created goes to the top of the View menu.
  EXPECT_EQ(MenuEntries().mid(0, 2), (QStringList{QStringLiteral("Rock 'n' \"roll\"; --"), QStringLiteral("Winter")}));
}

TEST_F(AlbumDialogTest, RenamingAnAlbum) {
  const std::vector<std::int32_t> ids =
      AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn"), QStringLiteral("Été")});
  // A name clashes with other albums, not with its own: summer is accepted for the album called
  // Summer and changes its case, while AUTUMN is refused. After row two the stored name is summer,
  // which the refused rows must leave as it is.
  const Outcome cases[] = {
      {"Summer", true, 0, {"Summer", "Autumn", "Été"}},  // its own name
      {"  summer ", true, 0, {"summer", "Autumn", "Été"}},
      {"AUTUMN", false, TextId::AlbumNotRenamed, {"summer", "Autumn", "Été"}},
      {"été", false, TextId::AlbumNotRenamed, {"summer", "Autumn", "Été"}},
      {" ", false, TextId::AlbumNameMissing, {"summer", "Autumn", "Été"}},
      {"Beach", true, 0, {"Beach", "Autumn", "Été"}},
  };
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  for (const Outcome& c : cases) {
    dialogs_->Clear();
    // Read before the dialog opens, because a successful OK replaces the name that InitialName is
    // compared with.
    const QString before = ReadAlbum(*Library().Database(), ids[0])->Name;
    const AlbumDialogRun run =
        SubmitAlbumDialog([window, &ids] { window->RunAlbumDialog(ids[0]); }, QString::fromUtf8(c.typed));
    ASSERT_TRUE(run.Shown) << c.typed;
    EXPECT_EQ(run.Title, GetText(TextId::RenameAlbumCaption));
    EXPECT_EQ(run.InitialName, before);
    EXPECT_EQ(run.ClosedByOk, c.closes) << c.typed;
    EXPECT_EQ(Prompts(), c.message == 0 ? QStringList{} : QStringList{GetText(c.message)}) << c.typed;
    EXPECT_EQ(AlbumNames(), c.albumsAfter) << c.typed;
  }
  // The album is on top of the View menu under its new name.
  EXPECT_EQ(MenuEntries().first(), QStringLiteral("Beach"));
  EXPECT_EQ(MenuEntries().count(QStringLiteral("Beach")), 1);
}

TEST_F(AlbumDialogTest, ANameTakesAtMost255CharactersAndALongerOneIsToldNotCut) {
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  const auto create = [window] { window->RunAlbumDialog(0); };
  // Pasted in whole: nothing is cut without a word.
  const AlbumDialogRun tooLong = SubmitAlbumDialog(create, QString(300, QLatin1Char('x')));
  // The name is read back from the text box, so 300 shows that the box itself sets no shorter
  // limit.
  EXPECT_EQ(tooLong.TypedName.size(), 300);
  EXPECT_FALSE(tooLong.ClosedByOk);
  EXPECT_TRUE(AlbumNames().isEmpty());
  EXPECT_EQ(Prompts(),
            QStringList{ExpandText(GetText(TextId::AlbumNameTooLong), {QStringLiteral("300"), QStringLiteral("255")})});

  // Characters as the library counts them: one emoji is one.
  const QString longest = QString(254, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x93\xB7");
  // 254 letters and the emoji make 255 characters but 256 UTF-16 units, so a limit of 255 on
  // QString::size() would refuse this name.
  const AlbumDialogRun fits = SubmitAlbumDialog(create, longest);
  EXPECT_TRUE(fits.ClosedByOk);
  EXPECT_EQ(AlbumNames(), QStringList{longest});
}

TEST_F(AlbumDialogTest, AnAlbumGoneBeforeRenamingOpensNoDialog) {
  const std::int32_t albumId = AddAlbum(QStringLiteral("Gone"));
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  ClickAlbum(window, QStringLiteral("Gone"));
  // Deleted behind the list window, which still shows it.
  ASSERT_TRUE(DeleteAlbum(*Library().Database(), albumId));
  // The helper sets Shown when it finds a visible album dialog; the empty table then shows that
  // Back was not saved as a new album.
  const AlbumDialogRun run =
      SubmitAlbumDialog([window] { Control<QPushButton>(window, "cmdEdit")->click(); }, QStringLiteral("Back"));
  EXPECT_FALSE(run.Shown);
  EXPECT_TRUE(AlbumNames().isEmpty());
}

TEST_F(AlbumDialogTest, OkRefreshesTheOpenAlbumListWindow) {
  AddAlbums({QStringLiteral("Summer")});
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  ClickAlbum(window, QStringLiteral("Summer"));
  const AlbumDialogRun run =
      SubmitAlbumDialog([window] { Control<QPushButton>(window, "cmdEdit")->click(); }, QStringLiteral("Winter"));
  EXPECT_TRUE(run.ClosedByOk);
  // Reads the list widget and not the database, so the new name is found only if the window was
  // refreshed after OK.
  EXPECT_EQ(ListedNames(window), QStringList{QStringLiteral("Winter")});
}
