/*
 * Drives album browsers through clicks, keys, drops and the popup menu, and checks the selection,
 * the database, the status panels and the image cache that result. Items are addressed by their
 * position in the list, which runs by date, while the database is addressed by file id; Entries()
 * links the two. Some effects are deferred to the event loop or to the end of a scrolling
 * movement, so several tests look at the state both before and after events have run. The library,
 * settings and window hooks are shared globals.
 */
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include "BrowserFixture.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/LRUCache.h"
#include "browse/PropertiesWindow.h"
#include "browse/ThumbnailListView.h"
#include "browse/ViewerWindow.h"
#include "browse/frmFiles.h"
#include "browse/frmProperties.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmMainMDI.h"

namespace {

bool Near(QRgb a, QRgb b) {
  // Each channel may be off by at most 11, which absorbs the loss of JPEG compression while
  // neighbouring test colours stay apart: indexes 0 and 1 already differ by 40 in red.
  return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 && std::abs(qBlue(a) - qBlue(b)) < 12;
}

QRgb CentreOf(const QPixmap& picture) {
  const QImage image = picture.toImage();
  return image.pixel(image.width() / 2, image.height() / 2);
}

std::set<std::int32_t> Selected(const frmFiles* browser) {
  const std::vector<std::int32_t> items = browser->Selection().SelectedItems();
  // A set makes the comparison independent of the order in which the browser reports its items.
  return {items.begin(), items.end()};
}

// Waits for the event loop to make a condition true; false after two seconds.
bool EventuallyTrue(const std::function<bool()>& condition) {
  // The condition is tested before each 10 ms wait, so one that already holds costs no time. It is
  // evaluated once more for the result and must therefore bear repeated calls.
  for (int round = 0; round < 200 && !condition(); ++round) QTest::qWait(10);
  return condition();
}

TEST_F(BrowserTest, ListsTheLibraryOldestFirstWithNamesAndThumbnails) {
  // image000 gets day 3, image001 no date, image002 day 1 and image003 day 2, so order of adding
  // and order of date differ and a list in the wrong order shows up.
  AddFiles(std::vector<int>{3, 0, 1, 2});
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(TotalImagesOf(browser), 4);
  EXPECT_EQ(AlbumIdOf(browser), 0);
  EXPECT_EQ(browser->windowTitle(), GetText(300));
  const ThumbnailListView* view = browser->ListView();
  // One picture of the viewport serves all four items, so they must all be visible without
  // scrolling.
  const QImage shown = view->viewport()->grab().toImage();
  // The file without a date first, then by date.
  const std::vector<int> order{1, 2, 3, 0};
  for (int item = 0; item < 4; ++item) {
    const QModelIndex index = view->model()->index(item, 0);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(),
              QStringLiteral("image%1.jpg").arg(order[item], 3, 10, QLatin1Char('0')));
    const QRect cell = view->visualRect(index);
    // The thumbnail is 150 pixels high, so its middle lies 75 below the top of the cell; the
    // middle of the whole cell need not be the same point.
    const QPoint thumbnailCentre(cell.center().x(), cell.top() + 75);
    // The grabbed image is in device pixels and the cell in logical ones; at a ratio of 2 the
    // point (100, 75) is read at (200, 150).
    EXPECT_TRUE(Near(shown.pixel(thumbnailCentre * shown.devicePixelRatio()), ThumbnailColour(order[item]))) << item;
  }
  EXPECT_EQ(window_->Panel(QStringLiteral("panPages"))->Text(), QStringLiteral("1 / 1 ") + GetText(191));
  EXPECT_EQ(window_->Panel(QStringLiteral("panDate"))->Text(), QString());
}

TEST_F(BrowserTest, AnEmptyAlbumShowsNothingAndHidesThePagePanels) {
  // The files are in the library but not in the album, so a browser that ignored its album would
  // list three.
  AddFiles(3);
  frmFiles* browser = Browser(AddAlbum(QStringLiteral("Empty")));
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->TotalImages(), 0);
  EXPECT_EQ(browser->windowTitle(), QStringLiteral("Empty"));
  EXPECT_FALSE(window_->Panel(QStringLiteral("panPages"))->IsShown());
  EXPECT_FALSE(window_->Panel(QStringLiteral("panDate"))->IsShown());
}

TEST_F(BrowserTest, ClicksChangeTheSelectionFlags) {
  AddFiles(8);
  struct Step {
    std::int32_t item;
    Qt::KeyboardModifiers modifiers;
  };
  struct Case {
    std::string name;
    std::vector<Step> clicks;
    std::set<std::int32_t> selected;
    // Item of the window's selected file; -1 for none.
    std::int32_t selectedFile;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  // A plain or Ctrl click sets the anchor and a Shift click selects from it. In the Ctrl+Shift
  // case, item 0 is selected, Ctrl adds 3 and moves the anchor there, and Ctrl+Shift on 5 adds 3
  // to 5, giving {0, 3, 4, 5}. With Shift alone the range replaces the selection, as in the case
  // before anchor 6, where 1 drops out.
  const std::vector<Case> cases{
      {"click", {{2, {}}}, {2}, 2},
      {"click another", {{2, {}}, {5, {}}}, {5}, 5},
      {"ctrl-click adds", {{1, {}}, {3, ctrl}}, {1, 3}, 3},
      {"shift-click selects from the anchor", {{1, {}}, {4, shift}}, {1, 2, 3, 4}, 4},
      {"shift-click backwards", {{5, {}}, {2, shift}}, {2, 3, 4, 5}, 2},
      {"ctrl-click moves the anchor", {{1, {}}, {6, ctrl}, {4, shift}}, {4, 5, 6}, 4},
      {"ctrl-shift-click adds the range", {{0, {}}, {3, ctrl}, {5, ctrl | shift}}, {0, 3, 4, 5}, 5},
      {"shift-click before any anchor", {{3, shift}}, {}, -1},
      {"ctrl-click deselects and keeps the file", {{2, {}}, {2, ctrl}}, {}, 2},
  };
  for (const Case& c : cases) {
    // There is one browser per album, so the cases share a window. They rely on the refresh in
    // Browser() to drop the selection, the anchor and the selected file; the case without an
    // anchor would fail otherwise.
    frmFiles* browser = Browser(0);
    ASSERT_NE(browser, nullptr);
    for (const Step& step : c.clicks) Click(browser, step.item, step.modifiers);
    EXPECT_EQ(Selected(browser), c.selected) << c.name;
    const std::shared_ptr<clsRowFile> file = SelectedFileOf(browser);
    if (c.selectedFile < 0) {
      EXPECT_EQ(file, nullptr) << c.name;
    } else {
      ASSERT_NE(file, nullptr) << c.name;
      // The window's file is compared by id through Entries(), since an item number is only a
      // position in the list.
      EXPECT_EQ(file->ID, browser->Entries()[c.selectedFile].FileId) << c.name;
    }
  }
}

TEST_F(BrowserTest, SelectAllAndTheKeyboardKeepTheFlags) {
  AddFiles(6);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  QTest::keyClick(browser->ListView(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Selected(browser), (std::set<std::int32_t>{0, 1, 2, 3, 4, 5}));
  // The click replaces the full selection and makes item 1 the anchor: two Shift+Right steps reach
  // 3 and select 1 to 3. A plain Right then moves on from 3 and leaves only 4 selected.
  Click(browser, 1);
  QTest::keyClick(browser->ListView(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(browser->ListView(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Selected(browser), (std::set<std::int32_t>{1, 2, 3}));
  QTest::keyClick(browser->ListView(), Qt::Key_Right);
  EXPECT_EQ(Selected(browser), (std::set<std::int32_t>{4}));
}

TEST_F(BrowserTest, FastScrollingReadsNoRowUntilTheMovementStops) {
  AddFiles(400);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  Click(browser, 0);
  int reads = 0;
  // Every statement run on the database counts, so zero means that painting during the movement
  // made do without any query.
  Library().Database()->SetStatementTrace([&reads](const QString&) { ++reads; });
  for (int page = 0; page < 6; ++page) {
    QTest::keyClick(browser->ListView(), Qt::Key_PageDown);
    // Paints at once, inside the movement. Left to the event loop, the items might be painted only
    // after the scrolling had stopped, and the count would prove nothing.
    browser->ListView()->viewport()->repaint();
  }
  EXPECT_EQ(reads, 0);
  ASSERT_TRUE(QTest::qWaitFor([browser] { return !browser->FastScrolling(); }, 5000));
  Library().Database()->SetStatementTrace({});
  // The row of the item the keys moved to is read once the movement stopped.
  const std::int32_t current = browser->ListView()->currentIndex().row();
  ASSERT_GT(current, 0);
  ASSERT_NE(browser->SelectedFile(), nullptr);
  EXPECT_EQ(browser->SelectedFile()->ID, browser->Entries()[static_cast<std::size_t>(current)].FileId);
}

TEST_F(BrowserTest, ASelectionNotifiesTheStatusAndPropertiesOncePerBurst) {
  AddFiles(6);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  ShowPropertiesWindow(browser);
  frmProperties* properties = FindPropertiesWindow();
  ASSERT_NE(properties, nullptr);
  // Each time the properties window shows a file, it fills its rows anew.
  int refreshes = 0;
  QObject::connect(properties->findChild<QTableWidget*>(QStringLiteral("lvwDetails"))->model(),
                   &QAbstractItemModel::rowsInserted, [&refreshes] { ++refreshes; });
  // The clicks go straight to the viewport because Click() runs the event loop after each one,
  // which would split the burst into two notifications.
  QTest::mouseClick(browser->ListView()->viewport(), Qt::LeftButton, {}, ItemCentre(browser, 0));
  QTest::mouseClick(browser->ListView()->viewport(), Qt::LeftButton, Qt::ShiftModifier, ItemCentre(browser, 4));
  EXPECT_EQ(refreshes, 0);
  QCoreApplication::processEvents();
  // Two selection changes lead to a single fill. The count also relies on a fill inserting its
  // rows in one step, as each insertion would count separately.
  EXPECT_EQ(refreshes, 1);
  ASSERT_NE(browser->SelectedFile(), nullptr);
  EXPECT_EQ(properties->File(), browser->SelectedFile());
  ClosePropertiesWindow();
}

TEST_F(BrowserTest, DraggingTheSelectionOntoAnAlbumBrowserAddsTheFiles) {
  const std::vector<std::int32_t> ids = AddFiles(5);
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  frmFiles* album = Browser(albumId);
  frmFiles* all = Browser(0);
  ASSERT_NE(album, nullptr);
  ASSERT_NE(all, nullptr);
  Click(all, 1);
  Click(all, 3, Qt::ControlModifier);
  // MakeDragData() is called anew for each drop, since Drop() deletes what it is given.
  Drop(album, all->MakeDragData());
  EXPECT_EQ(album->TotalImages(), 2);
  EXPECT_EQ(album->Entries()[0].FileId, ids[1]);
  EXPECT_EQ(album->Entries()[1].FileId, ids[3]);

  // Dropping the same files again adds nothing new and raises no message.
  Drop(album, all->MakeDragData());
  EXPECT_EQ(album->TotalImages(), 2);
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(BrowserTest, RefusedDrops) {
  const std::vector<std::int32_t> ids = AddFiles(4);
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  ASSERT_TRUE(AddFileToAlbum(*Library().Database(), albumId, ids[0]));
  frmFiles* album = Browser(albumId);
  frmFiles* all = Browser(0);
  ASSERT_NE(album, nullptr);
  ASSERT_NE(all, nullptr);

  // Onto its own window.
  Click(album, 0);
  const std::int32_t before = album->TotalImages();
  auto* own = album->MakeDragData();
  // ids[2] is not in the album yet. Without it the data would name only a file already there, and
  // the count would stay the same even if the drop were carried out.
  own->setText(own->text() + QStringLiteral(",%1").arg(ids[2]));
  Drop(album, own);
  EXPECT_EQ(album->TotalImages(), before);

  // Onto the all-files window.
  Click(all, 1);
  Drop(all, album->MakeDragData());
  // The all-files window has no membership to add to, so the check is that the library still holds
  // its four records.
  EXPECT_EQ(CountFiles(*Library().Database()), 4);

  // Text without a bar, or with nothing after it.
  for (const char* text : {"7,9", "12|"}) {
    auto* data = new QMimeData;
    data->setText(QString::fromLatin1(text));
    Drop(album, data);
    EXPECT_EQ(album->TotalImages(), before) << text;
  }
}

TEST_F(BrowserTest, FilesFromTheFileManagerGoToTheImport) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  QStringList imported;
  Windows().Import.ImportDroppedFiles = [&imported](const QStringList& paths) { imported = paths; };
  auto* data = new QMimeData;
  data->setUrls(
      {QUrl::fromLocalFile(QStringLiteral("/photos/a.jpg")), QUrl::fromLocalFile(QStringLiteral("/photos/b.png"))});
  Drop(browser, data);
  EXPECT_EQ(imported, (QStringList{QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/b.png")}));
  // The hooks outlive the test, and the one set above refers to a local variable, so it must be
  // removed before the test returns.
  Windows().Import = ImportHooks{};
}

TEST_F(BrowserTest, DoubleClickOpensTheFileInTheViewer) {
  const std::vector<std::int32_t> ids = AddFiles(3);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  QTest::mouseDClick(browser->ListView()->viewport(), Qt::LeftButton, {}, ItemCentre(browser, 2));
  const frmViewer* viewer = FindViewer();
  ASSERT_NE(viewer, nullptr);
  // The viewer is looked up right after the double click with no events run between, so it has to
  // be opened by the click handler itself.
  EXPECT_EQ(viewer->FileId(), ids[2]);
  ASSERT_NE(browser->SelectedFile(), nullptr);
  EXPECT_EQ(browser->SelectedFile()->ID, ids[2]);
  CloseViewerWindow();
}

// Deletes the file under the pointer through the popup menu, answering Yes.
void DeleteThroughPopup(frmFiles* browser, QPoint where, ScriptedDialogs* dialogs, QMenu* popup) {
  QTest::mouseClick(browser->ListView()->viewport(), Qt::RightButton, {}, where);
  QCoreApplication::processEvents();
  // The menu belongs to the main window and is shared by the browsers; the right click must have
  // recorded this one as its target before an action is chosen.
  ASSERT_EQ(MainWindow()->FilePopupTarget().Browser.data(), browser);
  // The answer is planned first because trigger() runs the deletion, question included, before it
  // returns.
  dialogs->PlanAnswer(MessageAnswer::Yes);
  popup->findChild<QAction*>(QStringLiteral("mnuPopupFilesDelete"))->trigger();
  popup->hide();
  QCoreApplication::processEvents();
}

TEST_F(BrowserTest, DeletingFromAnAlbumRemovesTheMembershipOnlyAndFromAllFilesTheRecord) {
  const std::vector<std::int32_t> ids = AddFiles(3);
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  for (const std::int32_t id : ids) ASSERT_TRUE(AddFileToAlbum(*Library().Database(), albumId, id));
  frmFiles* album = Browser(albumId);
  ASSERT_NE(album, nullptr);
  DeleteThroughPopup(album, ItemCentre(album, 0), dialogs_, window_->PopupFilesMenu());
  EXPECT_EQ(album->TotalImages(), 2);
  EXPECT_EQ(CountFiles(*Library().Database()), 3);

  // The first deletion left all three records in place, so item 0 here is again ids[0], and this
  // time its row goes too.
  frmFiles* all = Browser(0);
  ASSERT_NE(all, nullptr);
  DeleteThroughPopup(all, ItemCentre(all, 0), dialogs_, window_->PopupFilesMenu());
  EXPECT_EQ(CountFiles(*Library().Database()), 2);
  EXPECT_EQ(all->TotalImages(), 2);
  EXPECT_EQ(GetFileRow(*Library().Database(), ids[0]), nullptr);
}

TEST_F(BrowserTest, EvictionReleasesSlotsAndClearingResetsThem) {
  // The browsers go first so that none is left holding slots of the cache that is about to be
  // replaced.
  CloseAllBrowsers();
  Settings.ImageCacheSize = 3;
  Windows().ImageCache.Create(3);
  AddFiles(5);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  const QRgb white = qRgb(255, 255, 255);
  for (std::int32_t item = 0; item < 3; ++item) {
    // Slots count from 1, because 0 in an answer means that there is no picture.
    EXPECT_EQ(browser->RequestItem(item, kItemImage).Slot, item + 1);
  }
  // Shrinking to one row evicts the two oldest, items 0 and 1. Their slots 1 and 2 turn white,
  // while slot 3 keeps item 2, the latest requested.
  ImageCache()->SetMaxSize(1);
  EXPECT_TRUE(Near(CentreOf(browser->SlotPicture(1)), white));
  EXPECT_TRUE(Near(CentreOf(browser->SlotPicture(2)), white));
  EXPECT_TRUE(Near(CentreOf(browser->SlotPicture(3)), ThumbnailColour(2)));

  ImageCache()->Clear();
  // Every slot is free again: the next thumbnail takes slot 1.
  EXPECT_EQ(browser->RequestItem(2, kItemImage).Slot, 1);
  EXPECT_TRUE(Near(CentreOf(browser->SlotPicture(1)), ThumbnailColour(2)));
}

TEST_F(BrowserTest, ScrollingAnswersFromTheCacheUntilItStops) {
  AddFiles(40);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  const std::int32_t cached = browser->RequestItem(0, kItemImage | kItemText).Slot;
  ASSERT_GT(cached, 0);
  // A step to the side is not treated as fast scrolling; Down, which changes the row, is.
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
    QTest::keyClick(browser->ListView(), key);
    EXPECT_FALSE(browser->FastScrolling()) << key;
  }
  QTest::keyClick(browser->ListView(), Qt::Key_Down);
  ASSERT_TRUE(browser->FastScrolling());
  // During the movement a cached thumbnail is still given, but the name stays empty although text
  // was asked for. Item 39, not cached, gets slot 0 and must not be loaded as a side effect.
  const ItemAnswer fromCache = browser->RequestItem(0, kItemImage | kItemText);
  EXPECT_EQ(fromCache.Slot, cached);
  EXPECT_EQ(fromCache.Name, QString());
  EXPECT_EQ(browser->RequestItem(39, kItemImage).Slot, 0);
  EXPECT_EQ(ImageCache()->GetObject(QString::number(browser->Entries()[39].FileId)), nullptr);

  ASSERT_TRUE(EventuallyTrue([browser] { return !browser->FastScrolling(); }));
  EXPECT_EQ(browser->RequestItem(0, kItemText).Name, QStringLiteral("image000.jpg"));
  EXPECT_GT(browser->RequestItem(39, kItemImage).Slot, 0);
}

TEST_F(BrowserTest, OneBrowserPerAlbumAndTheWindowQueries) {
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  ShowAlbumBrowser(Library(), albumId);
  ShowAlbumBrowser(Library(), 0);
  // Asking for an open album again brings its browser to the front and adds none, hence two
  // windows after three calls.
  ShowAlbumBrowser(Library(), albumId);
  EXPECT_EQ(window_->ClientArea()->subWindowList().size(), 2);
  EXPECT_EQ(GetActiveBrowser(), FindAlbumBrowser(albumId));
  EXPECT_TRUE(IsActiveChildWindow(1, albumId));
  // As the second argument, -1 matches whichever album is active, whereas 0 means the all-files
  // browser and so does not match here.
  EXPECT_TRUE(IsActiveChildWindow(1, -1));
  EXPECT_FALSE(IsActiveChildWindow(1, 0));
  EXPECT_FALSE(IsActiveChildWindow(2, -1));
  EXPECT_TRUE(IsChildWindowLoaded(1));
  EXPECT_FALSE(IsChildWindowLoaded(2));
  EXPECT_FALSE(GetActiveBrowser()->Refreshing());
  QAction* windowMenu = window_->findChild<QAction*>(QStringLiteral("mnuWindow"));
  EXPECT_TRUE(windowMenu->isEnabled());
  CloseAllBrowsers();
  EXPECT_FALSE(IsChildWindowLoaded(1));
  EXPECT_EQ(FindAlbumBrowser(0), nullptr);
  EXPECT_FALSE(windowMenu->isEnabled());
}

}  // namespace
