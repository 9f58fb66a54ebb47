/*
 * Drives the album list window through its own controls and compares what it shows with the
 * library, the View menu and the message boxes it raises. The tests put albums in the library
 * before opening the window, then click or type and read back the listed names, the total label
 * and the enabled buttons. Boxes end up in the fixture's dialogs_, which needs its answer planned
 * before the click that asks, and which keeps the boxes of the whole test, so expected counts are
 * running totals. Where the window should be gone, pending deferred deletes are run by hand before
 * the check.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "AlbumsFixture.h"
#include "albums/AlbumMenus.h"
#include "albums/AlbumStatistics.h"
#include "albums/AlbumWindows.h"
#include "albums/frmAlbums.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"

namespace {

QString TotalText(const frmAlbums* window) { return Control<QLabel>(window, "lblTotalAlbums")->text(); }

// Which of View, Add, Edit, Stats and Delete are enabled, as "VAESD" with "-"
// for a disabled one.
QString ButtonStates(const frmAlbums* window) {
  // Each button has a fixed place in the string, so one comparison covers all five. With an album
  // selected and room for more the result is "VAESD"; with nothing selected it is "-A---".
  QString states;
  // The first entry spells out std::pair to fix the element type of the list; the plain braces
  // after it are converted to that type.
  for (const auto& [name, letter] :
       {std::pair{"cmdView", 'V'}, {"cmdAdd", 'A'}, {"cmdEdit", 'E'}, {"cmdStats", 'S'}, {"cmdDelete", 'D'}}) {
    states += Control<QPushButton>(window, name)->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
  }
  return states;
}

}  // namespace

using AlbumsWindowTest = AlbumsTest;

TEST_F(AlbumsWindowTest, CaptionsAndAnEmptyLibrary) {
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Albums"));
  EXPECT_EQ(Control<QPushButton>(window, "cmdClose")->text(), QStringLiteral("Close"));
  EXPECT_TRUE(Control<QPushButton>(window, "cmdClose")->isDefault());
  EXPECT_TRUE(ListedNames(window).isEmpty());
  EXPECT_EQ(TotalText(window), QStringLiteral("Total: 0"));
  // Add is the one button that needs no selected album, so it stays usable in an empty library.
  EXPECT_EQ(ButtonStates(window), QStringLiteral("-A---"));
}

TEST_F(AlbumsWindowTest, FilterCases) {
  // Added out of alphabetical order, so the expected lists below also show that the window sorts
  // them.
  AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn"), QStringLiteral("Sunset"), QStringLiteral("winter")});
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  // The filter matches anywhere in the name and ignores case: "um" finds both Autumn and Summer.
  // Blanks around it are dropped, so " set " finds Sunset, and a filter of blanks alone counts as
  // none and brings back the "Total" wording.
  const struct {
    const char* filter;
    QStringList listed;
    const char* total;
  } cases[] = {
      {"", {"Autumn", "Summer", "Sunset", "winter"}, "Total: 4"},
      {"sum", {"Summer"}, "Showing 1 of 4"},
      {"SUM", {"Summer"}, "Showing 1 of 4"},
      {"um", {"Autumn", "Summer"}, "Showing 2 of 4"},
      {"WIN", {"winter"}, "Showing 1 of 4"},
      {"   ", {"Autumn", "Summer", "Sunset", "winter"}, "Total: 4"},
      {" set ", {"Sunset"}, "Showing 1 of 4"},
      {"snow", {}, "Showing 0 of 4"},
  };
  auto* search = Control<QLineEdit>(window, "txtSearch");
  // The cases share one window, so each filter replaces the one before. The step from "   " to "
  // set " and on to "snow" shows that nothing of an earlier filter lingers.
  for (const auto& c : cases) {
    search->setText(QString::fromUtf8(c.filter));
    EXPECT_EQ(ListedNames(window), c.listed) << c.filter;
    EXPECT_EQ(TotalText(window), QString::fromUtf8(c.total)) << c.filter;
  }
  // The last case left the list empty, so four names here can only come from the button clearing
  // the filter and the list following.
  Control<QPushButton>(window, "cmdClear")->click();
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_EQ(ListedNames(window).size(), 4);
}

TEST_F(AlbumsWindowTest, TheListIsAlphabeticalWithoutRegardToCaseAndAccents) {
  // The order is the user's language's; the tests run without one.
  const QLocale saved;
  // Set before the window opens, because the names are sorted when the list is loaded.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  AddAlbums({QStringLiteral("zoo"), QStringLiteral("Été"), QStringLiteral("Alps"), QStringLiteral("beach"),
             QStringLiteral("Eze")});
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  // Sorting by character codes would give Alps, Eze, beach, zoo, Été. Here É compares as e, so Été
  // comes before Eze because t precedes z.
  EXPECT_EQ(ListedNames(window), (QStringList{QStringLiteral("Alps"), QStringLiteral("beach"), QStringLiteral("Été"),
                                              QStringLiteral("Eze"), QStringLiteral("zoo")}));
  // The default locale belongs to the whole process, so later tests would sort by it too.
  QLocale::setDefault(saved);
}

TEST_F(AlbumsWindowTest, ButtonsFollowTheSelection) {
  const std::vector<std::int32_t> ids = AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn")});
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ButtonStates(window), QStringLiteral("-A---"));

  ClickAlbum(window, QStringLiteral("Summer"));
  EXPECT_EQ(ButtonStates(window), QStringLiteral("VAESD"));
  // AddAlbums returns the ids in the order given, not in list order, so ids[0] is Summer although
  // Autumn is listed first.
  EXPECT_EQ(window->CurrentAlbumId(), ids[0]);

  // Typing in the filter takes the selection away; the current album stays.
  QTest::keyClicks(Control<QLineEdit>(window, "txtSearch"), QStringLiteral("u"));
  // Both names contain "u", so Summer is still listed. The selection is lost because the filter
  // changed, not because the album was filtered out.
  EXPECT_EQ(ButtonStates(window), QStringLiteral("-A---"));
  EXPECT_EQ(window->CurrentAlbumId(), ids[0]);

  ClickAlbum(window, QStringLiteral("Autumn"));
  EXPECT_EQ(window->CurrentAlbumId(), ids[1]);

  // Add forgets the selection and the current album before the dialog opens.
  const AlbumDialogRun run =
      SubmitAlbumDialog([window] { Control<QPushButton>(window, "cmdAdd")->click(); }, QStringLiteral("Spring"));
  EXPECT_TRUE(run.Shown);
  // An empty box shows that the dialog opened for a new album and did not take over the name of
  // Autumn, selected just before.
  EXPECT_EQ(run.InitialName, QString());
  EXPECT_EQ(window->CurrentAlbumId(), 0);
  EXPECT_EQ(ButtonStates(window), QStringLiteral("-A---"));
  // The list is reloaded under the filter still typed.
  EXPECT_EQ(ListedNames(window), (QStringList{QStringLiteral("Autumn"), QStringLiteral("Summer")}));
  // Spring was added but has no "u", so it raises the total to 3 while two names stay listed.
  EXPECT_EQ(TotalText(window), QStringLiteral("Showing 2 of 3"));
}

// The limit on adding counts the albums in the library, not the rows listed: with the filter
// leaving a single album, Add is still disabled.
TEST_F(AlbumsWindowTest, AThousandAlbumsStopAddButNotEditOrDelete) {
  AddNumberedAlbums(1000);
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TotalText(window), QStringLiteral("Total: 1000"));
  auto* search = Control<QLineEdit>(window, "txtSearch");
  search->setText(QStringLiteral("album 0500"));
  ClickAlbum(window, QStringLiteral("Album 0500"));
  EXPECT_EQ(ButtonStates(window), QStringLiteral("V-ESD"));

  const AlbumDialogRun run = SubmitAlbumDialog([window] { Control<QPushButton>(window, "cmdEdit")->click(); },
                                               QStringLiteral("Album 0500 renamed"));
  EXPECT_TRUE(run.ClosedByOk);
  // The new name still contains "album 0500", so the reload under the same filter lists it.
  EXPECT_EQ(ListedNames(window), QStringList{QStringLiteral("Album 0500 renamed")});

  search->setText(QStringLiteral("Album 0001"));
  ClickAlbum(window, QStringLiteral("Album 0001"));
  // Planned first, because the question is asked and answered within the click.
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  Control<QPushButton>(window, "cmdDelete")->click();
  search->clear();
  EXPECT_EQ(TotalText(window), QStringLiteral("Total: 999"));
  // At 999 albums there is room for one more, so Add is enabled again, and the deleted album
  // leaves no selection behind.
  EXPECT_EQ(ButtonStates(window), QStringLiteral("-A---"));
}

TEST_F(AlbumsWindowTest, DeleteAsksWithTheNameAndForgetsTheMenuEntry) {
  const std::vector<std::int32_t> ids = AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn")});
  // The menu must hold both albums before the delete, or the check at the end could not tell a
  // removed entry from one that never existed.
  SeedAlbumMenu(Library());
  RebuildAlbumMenu();
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  ClickAlbum(window, QStringLiteral("Summer"));

  dialogs_->PlanAnswer(MessageAnswer::No);
  Control<QPushButton>(window, "cmdDelete")->click();
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ProgramTitle));
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(TextId::DeleteAlbumQuestion), {QStringLiteral("Summer")}));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  EXPECT_EQ(ListedNames(window).size(), 2);

  dialogs_->PlanAnswer(MessageAnswer::Yes);
  // Clicked without choosing Summer again: answering No has left the selection as it was.
  Control<QPushButton>(window, "cmdDelete")->click();
  EXPECT_EQ(ListedNames(window), QStringList{QStringLiteral("Autumn")});
  EXPECT_FALSE(ReadAlbum(*Library().Database(), ids[0]).has_value());
  EXPECT_EQ(MenuEntries(), QStringList{QStringLiteral("Autumn")});
}

TEST_F(AlbumsWindowTest, ViewAndDoubleClickOpenTheBrowserAndPromote) {
  const std::vector<std::int32_t> ids =
      AddAlbums({QStringLiteral("Summer"), QStringLiteral("Autumn"), QStringLiteral("Winter")});
  SeedAlbumMenu(Library());
  RebuildAlbumMenu();
  std::vector<std::int32_t> shown;
  // Stands in for the real browser and notes which album was asked for, so no browser window
  // opens.
  Windows().Browsers.ShowAlbumBrowser = [&shown](std::int32_t albumId) { shown.push_back(albumId); };
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);

  ClickAlbum(window, QStringLiteral("Summer"));
  Control<QPushButton>(window, "cmdView")->click();
  EXPECT_EQ(MenuEntries().first(), QStringLiteral("Summer"));

  // A double-click starts with a press on the album.
  ClickAlbum(window, QStringLiteral("Autumn"));
  auto* list = Control<QListWidget>(window, "lstAlbums");
  const QListWidgetItem* autumn = list->findItems(QStringLiteral("Autumn"), Qt::MatchExactly).first();
  // Item rectangles are in viewport coordinates, so the event goes to the viewport and not to the
  // list itself.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(autumn).center());
  // The album viewed last moves to the top and the others keep their order: Summer went up first,
  // then Autumn pushed it to second place.
  EXPECT_EQ(MenuEntries(), (QStringList{QStringLiteral("Autumn"), QStringLiteral("Summer"), QStringLiteral("Winter")}));
  // Two ids and no more: the single click that selects an album does not open it.
  EXPECT_EQ(shown, (std::vector<std::int32_t>{ids[0], ids[1]}));
}

TEST_F(AlbumsWindowTest, StatsTellTheFilesAndTheirDates) {
  const std::vector<std::int32_t> files = AddFiles(std::vector<int>{5, 0, 2, 9});
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  const std::int32_t empty = AddAlbum(QStringLiteral("Empty"));
  // The files made with 5, 0 and 2 go into the album and the one made with 9 stays out. The count
  // is 3, while the dates run from 44002 to 44005: the file made with 0 counts as a file but does
  // not pull the first date down.
  for (const std::size_t i : {0U, 1U, 2U}) ASSERT_TRUE(AddFileToAlbum(*Library().Database(), albumId, files[i]));

  const std::optional<AlbumStatistics> statistics = ReadAlbumStatistics(*Library().Database(), albumId);
  ASSERT_TRUE(statistics.has_value());
  EXPECT_EQ(statistics->Files, 3);
  EXPECT_EQ(statistics->FirstTaken, 44002);
  EXPECT_EQ(statistics->LastTaken, 44005);
  // An album without files still gives a result, with zeros in it, so callers have to look at the
  // values to recognise an empty album.
  const std::optional<AlbumStatistics> none = ReadAlbumStatistics(*Library().Database(), empty);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->Files, 0);
  EXPECT_EQ(none->FirstTaken, 0);

  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  for (const char* name : {"Trips", "Empty"}) {
    ClickAlbum(window, QString::fromLatin1(name));
    Control<QPushButton>(window, "cmdStats")->click();
  }
  ASSERT_EQ(dialogs_->Shown().size(), 2U);
  EXPECT_EQ(dialogs_->Shown()[0].Icon, MessageIcon::Information);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, AlbumStatisticsText(QStringLiteral("Trips"), *statistics));
  EXPECT_TRUE(dialogs_->Shown()[0].Prompt.contains(QStringLiteral("Images: 3")));
  // Without dates another text is used, which takes just the name and the number of files.
  EXPECT_EQ(dialogs_->Shown()[1].Prompt,
            ExpandText(GetText(TextId::AlbumStatisticsUndated), {QStringLiteral("Empty"), QStringLiteral("0")}));
}

TEST_F(AlbumsWindowTest, EscapeEnterAndClosingTheLibraryUnloadTheWindow) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    frmAlbums* window = OpenAlbumsWindow();
    ASSERT_NE(window, nullptr);
    // The key goes to the list, where the focus usually is, so the window has to react to it even
    // when no button has the focus.
    QTest::keyClick(Control<QListWidget>(window, "lstAlbums"), key);
    // A deferred delete normally waits for the event loop, which does not run here; sending it now
    // lets the window go before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AlbumsWindow(), nullptr) << key;
  }
  ASSERT_NE(OpenAlbumsWindow(), nullptr);
  // Closing the library takes the window with it, without a key or click on the window.
  DisconnectDatabase();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(AlbumsWindow(), nullptr);
}
