/*
 * Checks the album part of the main window's View menu: which entries appear, in what order, under
 * which captions, and what they open. Most tests add albums, call SeedAlbumMenu to fill the list
 * behind the menu from the library, and then RebuildAlbumMenu to turn that list into actions.
 * MenuEntries reads the captions back from the real menu. Connecting to a library and
 * disconnecting fill and empty the menu without those calls.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStringList>

#include "AlbumsFixture.h"
#include "TestEnvironment.h"
#include "albums/AlbumMenus.h"
#include "albums/AlbumWindows.h"
#include "albums/clsAlbumMenuManager.h"
#include "albums/frmAlbums.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/AlbumRecords.h"
#include "database/SqlEngine.h"
#include "mainwindow/ShortCaption.h"

using AlbumMenusTest = AlbumsTest;

TEST_F(AlbumMenusTest, EntriesSeparatorsAndSubmenuByNumberOfAlbums) {
  // The menu itself offers ten albums; from the eleventh on, the second separator and the Albums
  // submenu appear too.
  const struct {
    int albums;
    bool sep1;
    bool more;
  } cases[] = {{0, false, false}, {1, true, false}, {10, true, false}, {11, true, true}, {1000, true, true}};
  for (const auto& c : cases) {
    // The rows share one window and library, so both the table and the list behind the menu are
    // emptied before the next count.
    Library().Database()->Execute(QStringLiteral("DELETE FROM Albums"));
    AlbumMenu()->Clear();
    AddNumberedAlbums(c.albums);
    SeedAlbumMenu(Library());
    RebuildAlbumMenu();

    // The last album in table order ends on top.
    QStringList expected;
    // Ten names at most: 11 albums give Album 0011 down to Album 0002, padded to four digits as
    // AddNumberedAlbums writes them.
    for (int i = c.albums; i > c.albums - 10 && i >= 1; --i)
      expected << QStringLiteral("Album %1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(MenuEntries(), expected) << c.albums;
    EXPECT_EQ(MenuItem("mnuViewSep1")->isVisible(), c.sep1) << c.albums;
    EXPECT_EQ(MenuItem("mnuViewSep2")->isVisible(), c.more) << c.albums;
    EXPECT_EQ(MenuItem("mnuViewAlbums")->isVisible(), c.more) << c.albums;
    // The limit of ten belongs to the menu: the list behind it holds the full number, even 1000.
    EXPECT_EQ(AlbumMenu()->Count(), c.albums);
  }
}

TEST_F(AlbumMenusTest, TheLibraryOpeningSeedsTheMenuAndClosingEmptiesIt) {
  AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn")});
  DisconnectDatabase();
  EXPECT_TRUE(MenuEntries().isEmpty());
  EXPECT_EQ(AlbumMenu()->Count(), 0);
  EXPECT_FALSE(MenuItem("mnuViewSep1")->isVisible());

  ASSERT_TRUE(ConnectDatabase());
  EXPECT_EQ(MenuEntries(), (QStringList{QStringLiteral("Autumn"), QStringLiteral("Summer")}));

  // Another library's albums are not offered under the ids of this one.
  CloseAllBrowsers();
  DisconnectDatabase();
  Settings.DatabaseFile = testenv::MakeDir(QStringLiteral("other")) + QStringLiteral("/Other.mdb");
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_TRUE(MenuEntries().isEmpty());
}

TEST_F(AlbumMenusTest, ChoosingAnEntryMovesItUpAndOpensItsBrowser) {
  const std::vector<std::int32_t> ids =
      AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn"), QStringLiteral("Winter")});
  SeedAlbumMenu(Library());
  RebuildAlbumMenu();
  ASSERT_EQ(MenuEntries(), (QStringList{QStringLiteral("Winter"), QStringLiteral("Autumn"), QStringLiteral("Summer")}));
  QMenu* view = window_->findChild<QMenu*>(QStringLiteral("mnuView"));
  for (QAction* entry : view->actions()) {
    if (entry->text() == QLatin1String("Summer")) entry->trigger();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(MenuEntries(), (QStringList{QStringLiteral("Summer"), QStringLiteral("Winter"), QStringLiteral("Autumn")}));
  EXPECT_NE(FindAlbumBrowser(ids[0]), nullptr);
  EXPECT_EQ(FindAlbumBrowser(ids[1]), nullptr);
}

TEST_F(AlbumMenusTest, MoreOpensTheAlbumListWindow) {
  // Eleven is the smallest count in the first test's table for which the submenu is visible.
  AddNumberedAlbums(11);
  SeedAlbumMenu(Library());
  RebuildAlbumMenu();
  MenuItem("mnuViewAlbumsMore")->trigger();
  ASSERT_NE(AlbumsWindow(), nullptr);
  EXPECT_TRUE(AlbumsWindow()->isVisible());
}

TEST_F(AlbumMenusTest, AnAmpersandInANameShowsAsTyped) {
  AddAlbums({QStringLiteral("Tom & Jerry")});
  SeedAlbumMenu(Library());
  RebuildAlbumMenu();
  // Qt takes a single ampersand in an action's text as a mnemonic mark, so it has to be doubled to
  // show up in the menu.
  ASSERT_EQ(MenuEntries(), QStringList{QStringLiteral("Tom && Jerry")});
}

TEST_F(AlbumMenusTest, LongNamesAreShortenedInTheMenuAndTheTitles) {
  // 17 copies of 15 characters make 255, and trimming the last blank leaves 254, which stays
  // within the 255 characters a name may have.
  QString name;
  while (name.size() < 250) name += QStringLiteral("Summer holiday ");
  name = name.trimmed();
  const std::int32_t albumId = AddAlbums({name}).front();
  SeedAlbumMenu(Library());
  RebuildAlbumMenu();
  const QString shown = ShortCaption(name);
  // The length limit includes the ellipsis; without that last character the caption is the
  // unchanged start of the name.
  EXPECT_EQ(shown.size(), kMaxCaptionCharacters);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_TRUE(name.startsWith(shown.chopped(1)));
  EXPECT_EQ(MenuEntries(), QStringList{shown});

  ShowAlbumBrowser(Library(), albumId);
  QCoreApplication::processEvents();
  const frmFiles* browser = FindAlbumBrowser(albumId);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->windowTitle(), shown);
  EXPECT_FALSE(window_->windowTitle().contains(name));
}
