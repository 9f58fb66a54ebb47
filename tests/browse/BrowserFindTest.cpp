// Ordering, filtering and the timeline of the thumbnail browser, through the
// menus, the filter bar and the keyboard as a user reaches them.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include "BrowserFixture.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseOrder.h"
#include "browse/BrowserWindows.h"
#include "browse/FileEntries.h"
#include "browse/FilterBar.h"
#include "browse/ThumbnailListView.h"
#include "browse/TimelinePanel.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileMonths.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/WindowBroadcast.h"

namespace {

// The four files every test starts from, by index:
//   0  b_harbour.jpg  /photos/2023/  taken 2023-05-10  300 bytes  Canon  JPEG  a position  added third
//   1  a_market.png   /photos/2024/  taken 2024-02-03  100 bytes  Nikon  PNG               added first
//   2  C_harbour.jpg  /photos/2024/  taken 2024-02-20  200 bytes  -      JPEG  a position  added fourth
//   3  d_street.tif   /scans/        no date           400 bytes  Canon  TIFF              added second
class BrowserFindTest : public BrowserTest {
 protected:
  // Puts both stored orders back to the default before any browser opens, then writes the four
  // files. A fatal failure in here keeps the test body from running, so tests may rely on ids_
  // holding four valid ids.
  void SetUp() override {
    BrowserTest::SetUp();
    // The order is kept in the settings, outside the library, so one saved by an earlier test
    // could otherwise decide how the first browser lists.
    for (const BrowserKind kind : {BrowserKind::AllFiles, BrowserKind::Album}) SaveBrowseOrder(kind, {});
    struct Shape {
      const char* Name;
      const char* Folder;
      double Taken;
      int Size;
      const char* Make;
      int Format;
      bool Position;
      double Added;
    };
    // A date is the start of the month plus days counted from zero, and the half is noon: 2023-05
    // plus 9.5 is 10 May at 12:00. A plain 0 stands for no date.
    const Shape shapes[] = {
        {"b_harbour.jpg", "/photos/2023/", MonthStartOleDate(2023, 5) + 9.5, 300, "Canon", kFormatJpeg, true, 3},
        {"a_market.png", "/photos/2024/", MonthStartOleDate(2024, 2) + 2.5, 100, "Nikon", kFormatPng, false, 1},
        {"C_harbour.jpg", "/photos/2024/", MonthStartOleDate(2024, 2) + 19.5, 200, "", kFormatJpeg, true, 4},
        {"d_street.tif", "/scans/", 0, 400, "Canon", kFormatTiff, false, 2},
    };
    for (const Shape& shape : shapes) {
      FileRecord record;
      record.Name = QLatin1String(shape.Name);
      record.Folder = QLatin1String(shape.Folder);
      record.Thumbnail = QByteArray(16, 'x');
      record.DateTaken = shape.Taken;
      record.Size = shape.Size;
      record.Make = QLatin1String(shape.Make);
      record.Model = QStringLiteral("M");
      record.Format = shape.Format;
      if (shape.Position) {
        record.Latitude = 45.0;
        record.Longitude = 6.0;
      }
      const std::int32_t id = AddFileRecord(*Library().Database(), record);
      ASSERT_GT(id, 0);
      // Pushed in the order of the shapes, so the position in ids_ is the index that the expected
      // lists use.
      ids_.push_back(id);
      // The added dates are set afterwards to 3, 1, 4 and 2, which makes the order by date added
      // differ from the order of insertion and from all the other keys.
      SqlStatement added = Library().Database()->Prepare(QStringLiteral("UPDATE Files SET DateAdded = ? WHERE ID = ?"));
      added.BindDouble(1, shape.Added);
      added.BindInt(2, id);
      added.Step();
    }
  }

  // Several tests change the stored orders through the menus. They are reset here so that tests of
  // other fixtures do not inherit them.
  void TearDown() override {
    for (const BrowserKind kind : {BrowserKind::AllFiles, BrowserKind::Album}) SaveBrowseOrder(kind, {});
    BrowserTest::TearDown();
  }

  // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A wrong
  // name is reported with its text, but the null pointer still reaches the caller.
  QAction* Action(const char* name) const {
    QAction* action = window_->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  // The files the grid shows, as indexes of the fixture's files, read from
  // the grid itself; they must be the browser's entries in the same order.
  std::vector<int> Shown(frmFiles* browser) const {
    // The row count comes from the model and the ids from the browser's entries, so a row is taken
    // as an index into both. The entries must hold at least as many rows as the model.
    std::vector<int> shown;
    const QAbstractItemModel* model = browser->ListView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString name = model->index(row, 0).data(Qt::DisplayRole).toString();
      const std::int32_t id = browser->Entries()[row].FileId;
      const auto at = std::find(ids_.begin(), ids_.end(), id);
      // A file that SetUp did not add shows as -1, which matches no expected list.
      shown.push_back(at == ids_.end() ? -1 : static_cast<int>(at - ids_.begin()));
      EXPECT_FALSE(name.isEmpty());
    }
    return shown;
  }

  QString TotalPanel() const { return window_->Panel(QStringLiteral("panTotal"))->Text(); }

  // Presses the key in the widget and lets the posted work run.
  static void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // keyClick delivers the key at once, but work that the handler posts would still be waiting
    // when it returns.
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
  }

  // The lookup needs both the object name and the widget type to match. A field that changes its
  // class is therefore reported as missing, and null is returned.
  template <typename T>
  T* Field(frmFiles* browser, const char* name) const {
    T* field = browser->FilterBarWidget()->findChild<T*>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
  }

  // Adds files in one statement, with dates that repeat so that ties occur;
  // the number added.
  int AddManyFiles(int count) {
    // Sizes run from 1 to count. 7919 shares no factor with 600, so 600 files in a row get 600
    // different dates, and 1200 files use each date exactly twice. DateAdded is the same for them
    // all, which makes that key one long tie. The folder is borrowed from an existing Paths row,
    // so SetUp's files must come first. The recursion begins with row 1, so count is at least 1.
    Library().Database()->Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO Files (Name, PathID, Thumb, Width, Height, Orientation, Size, Format, DateTaken, "
                       "DateAdded) SELECT 'many' || i || '.jpg', (SELECT min(ID) FROM Paths), x'00', 1, 1, 1, i, 1, "
                       "45000 + (i * 7919) % 600, 45000 FROM n")
            .arg(count));
    return count;
  }

  // Database ids of the four files, by fixture index. Shown translates ids back to indexes through
  // this list.
  std::vector<std::int32_t> ids_;
};

// Waits for the event loop to make a condition true; false after two seconds.
bool EventuallyTrue(const std::function<bool()>& condition) {
  // Up to 200 rounds of 10 ms. qWait runs the event loop, which lets timers and posted work make
  // progress between the checks.
  for (int round = 0; round < 200 && !condition(); ++round) QTest::qWait(10);
  // Asked again because the last wait may have made it true. The condition can thus run twice
  // after success and should have no side effects.
  return condition();
}

TEST_F(BrowserFindTest, TheViewMenuOrdersTheGridByEachKeyBothWays) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  // The default is the order browsers always had: oldest first, undated before.
  EXPECT_EQ(Shown(browser), (std::vector<int>{3, 0, 1, 2}));
  // The expected lists follow from the fixture's values: added dates 3, 1, 4, 2 give 1, 3, 0, 2,
  // and sizes 300, 100, 200, 400 give 1, 2, 0, 3.
  const struct {
    const char* Key;
    std::vector<int> Ascending;
  } cases[] = {
      {"mnuViewSortDateAdded", {1, 3, 0, 2}},
      // By character codes: a capital before small letters.
      {"mnuViewSortName", {2, 1, 0, 3}},
      {"mnuViewSortSize", {1, 2, 0, 3}},
      {"mnuViewSortDateTaken", {3, 0, 1, 2}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Key);
    Action(test.Key)->trigger();
    // The direction is chosen explicitly, since the case before this one left the browser
    // descending.
    Action("mnuViewSortAscending")->trigger();
    EXPECT_EQ(Shown(browser), test.Ascending);
    Action("mnuViewSortDescending")->trigger();
    // Descending is the exact reverse because no two of the four files share a value under any of
    // these keys.
    EXPECT_EQ(Shown(browser), std::vector<int>(test.Ascending.rbegin(), test.Ascending.rend()));
    EXPECT_FALSE(browser->Order().Ascending);
  }
}

TEST_F(BrowserFindTest, TheSortMenuShowsTheActiveBrowsersOrderWhenItOpens) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  // Set on the browser directly and not through the menu, so no click has changed the check marks
  // beforehand.
  browser->SetOrder({FileSortKey::Size, false});
  QMenu* sort = window_->findChild<QMenu*>(QStringLiteral("mnuViewSort"));
  ASSERT_NE(sort, nullptr);
  // Opening the menu for real would show a popup. The signal alone is enough to have the check
  // marks brought up to date.
  emit sort->aboutToShow();
  // The keys compare as pointers, not as text. That does no harm here, since the map is walked and
  // not searched.
  const std::map<const char*, bool> checked = {{"mnuViewSortDateTaken", false}, {"mnuViewSortDateAdded", false},
                                               {"mnuViewSortName", false},      {"mnuViewSortSize", true},
                                               {"mnuViewSortAscending", false}, {"mnuViewSortDescending", true}};
  for (const auto& [name, expected] : checked) EXPECT_EQ(Action(name)->isChecked(), expected) << name;
}

TEST_F(BrowserFindTest, EachKindOfBrowserKeepsItsOwnOrderInTheSettings) {
  const std::int32_t album = AddAlbum(QStringLiteral("Trip"));
  // The album gets all four files, so both browsers would list alike if their orders were the
  // same.
  for (const std::int32_t id : ids_) ASSERT_TRUE(AddFileToAlbum(*Library().Database(), album, id));
  frmFiles* all = Browser(0);
  ASSERT_NE(all, nullptr);
  Action("mnuViewSortName")->trigger();
  Action("mnuViewSortDescending")->trigger();
  EXPECT_EQ(LoadBrowseOrder(BrowserKind::AllFiles), (BrowseOrder{FileSortKey::Name, false}));
  // Two changes in the browser of all files must leave the album's stored order at its default.
  EXPECT_EQ(LoadBrowseOrder(BrowserKind::Album), BrowseOrder{});
  frmFiles* trip = Browser(album);
  ASSERT_NE(trip, nullptr);
  EXPECT_EQ(Shown(trip), (std::vector<int>{3, 0, 1, 2}));
  // The album's browser was opened last and is the active one, so the menu acts on it. Choosing a
  // key leaves the direction alone, and the stored order stays ascending.
  Action("mnuViewSortSize")->trigger();
  EXPECT_EQ(LoadBrowseOrder(BrowserKind::Album), (BrowseOrder{FileSortKey::Size, true}));
  // Destroys the windows, so browser pointers taken above are not used after this. The lists below
  // can then come only from the settings.
  CloseAllBrowsers();
  // Opened again, each kind lists in its stored order.
  EXPECT_EQ(Shown(Browser(0)), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(Shown(Browser(album)), (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(BrowserFindTest, ThePopupMenuOrdersTheBrowserItWasOpenedFor) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  // A right click on the first thumbnail opens the popup and records the browser as its target,
  // which the command reads later.
  QTest::mouseClick(browser->ListView()->viewport(), Qt::RightButton, {}, ItemCentre(browser, 0));
  QCoreApplication::processEvents();
  ASSERT_EQ(window_->FilePopupTarget().Browser.data(), browser);
  QMenu* popup = window_->PopupFilesMenu();
  popup->findChild<QAction*>(QStringLiteral("mnuPopupFilesSortSize"))->trigger();
  // Triggering the action from code does not close the menu as a user's click would.
  popup->hide();
  EXPECT_EQ(Shown(browser), (std::vector<int>{1, 2, 0, 3}));
  // Like every popup command, it forgets the target when it ends.
  EXPECT_EQ(window_->FilePopupTarget().Browser.data(), nullptr);
}

TEST_F(BrowserFindTest, CtrlFOpensTheFilterBarAndEscapeClosesItAndShowsAllAgain) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->FilterBarWidget()->isVisible());
  Key(browser->ListView(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(browser->FilterBarWidget()->isVisible());
  auto* text = Field<QLineEdit>(browser, "txtFilterText");
  EXPECT_TRUE(text->hasFocus());
  // The grid moves below the bar.
  EXPECT_EQ(browser->ListView()->y(), browser->FilterBarWidget()->height());
  // Capitals on purpose: the names hold "harbour" in small letters, so finding both files shows
  // that case is ignored.
  QTest::keyClicks(text, QStringLiteral("HARBOUR"));
  // Typed text takes effect after a pause in the typing. The wait goes 100 ms beyond it to leave
  // the timer some room.
  QTest::qWait(FilterBar::kTypingPauseMs + 100);
  EXPECT_EQ(Shown(browser), (std::vector<int>{0, 2}));
  // While a filter is on, the status panel gives the shown count and the total. It returns to the
  // plain total once the filter is gone.
  EXPECT_EQ(TotalPanel(), ExpandText(GetText(TextId::ShownOfTotalImages), {QStringLiteral("2"), QStringLiteral("4")}));
  Key(text, Qt::Key_Escape);
  EXPECT_FALSE(browser->FilterBarWidget()->isVisible());
  EXPECT_TRUE(browser->ListView()->hasFocus());
  EXPECT_EQ(Shown(browser), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(TotalPanel(), QStringLiteral("4 ") + GetText(TextId::Images));
  // Closing the bar must also drop the filter itself. Hiding the widget alone would leave the grid
  // narrowed with nothing on screen to explain it.
  EXPECT_TRUE(browser->Filter().IsEmpty());
  // Escape in the grid closes the bar as well.
  browser->ShowFilterBar();
  browser->ListView()->setFocus();
  // The focus is in the grid this time, so the key reaches the list view and not the bar's text
  // field.
  Key(browser->ListView(), Qt::Key_Escape);
  EXPECT_FALSE(browser->FilterBarWidget()->isVisible());
}

TEST_F(BrowserFindTest, EachFieldOfTheFilterBarNarrowsTheGrid) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  browser->ShowFilterBar();
  // An entry is found by its visible caption. If the list lacks it, findText gives -1 and the box
  // ends with no choice, which shows up later as a wrong list.
  const auto chooseCamera = [&](const QString& caption) {
    auto* camera = Field<QComboBox>(browser, "cboFilterCamera");
    camera->setCurrentIndex(camera->findText(caption));
  };
  const auto chooseFormat = [&](const QString& name) {
    auto* format = Field<QComboBox>(browser, "cboFilterFormat");
    format->setCurrentIndex(format->findText(name));
  };
  // Both ends are set before the box is ticked, so the range is complete at the moment it starts
  // to count.
  const auto takenBetween = [&](QDate from, QDate to) {
    Field<QDateEdit>(browser, "dtpFilterFrom")->setDate(from);
    Field<QDateEdit>(browser, "dtpFilterTo")->setDate(to);
    Field<QCheckBox>(browser, "chkFilterTaken")->setChecked(true);
  };
  // "2024" occurs in a folder and in no name, so that case proves folders are searched. The range
  // ends on 20 February, and file 2 was taken at noon that day: an end at midnight would lose it.
  // The camera caption is the make followed by the model, "Canon" and "M". Canon alone gives 3 and
  // 0, and JPEG then leaves 0.
  const struct {
    const char* What;
    std::function<void()> Set;
    std::vector<int> Shown;
  } cases[] = {
      {"text in a folder",
       [&] { Field<QLineEdit>(browser, "txtFilterText")->setText(QStringLiteral("2024")); },
       {1, 2}},
      {"text that nothing holds",
       [&] { Field<QLineEdit>(browser, "txtFilterText")->setText(QStringLiteral("zz")); },
       {}},
      {"camera", [&] { chooseCamera(QStringLiteral("Canon M")); }, {3, 0}},
      {"days taken, both ends included", [&] { takenBetween(QDate(2024, 2, 3), QDate(2024, 2, 20)); }, {1, 2}},
      {"has a position", [&] { Field<QCheckBox>(browser, "chkFilterPosition")->setChecked(true); }, {0, 2}},
      {"format", [&] { chooseFormat(QStringLiteral("TIFF")); }, {3}},
      {"camera and format",
       [&] {
         chooseCamera(QStringLiteral("Canon M"));
         chooseFormat(QStringLiteral("JPEG"));
       },
       {0}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.What);
    test.Set();
    // Applies text still waiting for the typing pause, so that the cases need no real delay.
    browser->FilterBarWidget()->ApplyTypedText();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(browser), test.Shown);
    // The unfiltered count stays at 4 even when the filter matches nothing.
    EXPECT_EQ(browser->UnfilteredImages(), 4);
    // The cases must not add up. Were the position box still ticked, the TIFF case would find
    // nothing, as d_street.tif has no position.
    browser->SetFilter(FileFilter());
    EXPECT_EQ(Shown(browser), (std::vector<int>{3, 0, 1, 2}));
  }
}

TEST_F(BrowserFindTest, TheFormatListIsEveryFormatWithAName) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  auto* format = Field<QComboBox>(browser, "cboFilterFormat");
  // The entry for any format comes first, followed by the names in the order of KnownFormatCodes.
  // The comparison covers order as well as content.
  QStringList expected{GetText(TextId::FilterAnyFormat)};
  for (const int code : KnownFormatCodes()) expected << FormatName(code);
  QStringList listed;
  for (int i = 0; i < format->count(); ++i) listed << format->itemText(i);
  EXPECT_EQ(listed, expected);
  for (const int code : {kFormatJpeg, kFormatPng, kFormatGif, kFormatBmp, kFormatTiff}) {
    // begin and end come from separate calls, which is valid only while KnownFormatCodes returns
    // the same container each time.
    EXPECT_NE(std::find(KnownFormatCodes().begin(), KnownFormatCodes().end(), code), KnownFormatCodes().end());
  }
}

TEST_F(BrowserFindTest, AFilteredGridKeepsTheChosenOrderAndARefreshKeepsTheFilter) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  FileFilter jpeg;
  // JPEG leaves files 0 and 2. By name the capital C sorts before the small b, hence 2, 0 below.
  jpeg.Format = kFormatJpeg;
  browser->SetFilter(jpeg);
  Action("mnuViewSortName")->trigger();
  EXPECT_EQ(Shown(browser), (std::vector<int>{2, 0}));
  browser->RefreshData();
  EXPECT_EQ(Shown(browser), (std::vector<int>{2, 0}));
  // With the filter gone the order by name must still hold, now over all four files.
  browser->SetFilter(FileFilter());
  EXPECT_EQ(Shown(browser), (std::vector<int>{2, 1, 0, 3}));
}

TEST_F(BrowserFindTest, TheTimelineListsMonthsAndGoesToOrFiltersByTheChosenOne) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  Action("mnuViewTimeline")->trigger();
  TimelinePanel* panel = Timeline(false);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  QTreeWidget* tree = panel->Tree();
  EXPECT_TRUE(tree->hasFocus());
  // Three top entries: the undated file, 2023 and 2024. Months hang below their year, and a month
  // without files gets no entry, so 2024 has February alone.
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), GetText(TextId::TimelineNoDate) + QStringLiteral(" (1)"));
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("2023 (1)"));
  EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("2024 (2)"));
  ASSERT_EQ(tree->topLevelItem(2)->childCount(), 1);
  QTreeWidgetItem* february = tree->topLevelItem(2)->child(0);
  EXPECT_EQ(february->text(0), QStringLiteral("February (2)"));

  // Enter goes to the month's first photo in the grid's order.
  Action("mnuViewSortDescending")->trigger();
  tree->setCurrentItem(february);
  Key(tree, Qt::Key_Return);
  // The selection holds grid rows, not file ids. Descending lists 2, 1, 0, 3, so February's first
  // photo is in row 0. Ascending lists 3, 0, 1, 2 and puts it in row 2.
  EXPECT_EQ(browser->Selection().SelectedItems(), (std::vector<std::int32_t>{0}));
  Action("mnuViewSortAscending")->trigger();
  // The tree still has February as its current item after the new order, so the key is pressed
  // again without choosing the month anew.
  Key(tree, Qt::Key_Return);
  EXPECT_EQ(browser->Selection().SelectedItems(), (std::vector<std::int32_t>{2}));
  // A click on the year goes there too.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
  // The only photo of 2023 is file 0, which stands in row 1 of the ascending grid.
  EXPECT_EQ(browser->Selection().SelectedItems(), (std::vector<std::int32_t>{1}));
  // Ctrl+Enter filters to the month and shows the filter bar with its days.
  tree->setCurrentItem(february);
  Key(tree, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Shown(browser), (std::vector<int>{1, 2}));
  ASSERT_TRUE(browser->FilterBarWidget()->isVisible());
  EXPECT_TRUE(Field<QCheckBox>(browser, "chkFilterTaken")->isChecked());
  EXPECT_EQ(Field<QDateEdit>(browser, "dtpFilterFrom")->date(), QDate(2024, 2, 1));
  // 2024 is a leap year, so the last day of the month is the 29th.
  EXPECT_EQ(Field<QDateEdit>(browser, "dtpFilterTo")->date(), QDate(2024, 2, 29));
  // Ctrl+click on the files without a date.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    tree->visualItemRect(tree->topLevelItem(0)).center());
  EXPECT_EQ(Shown(browser), (std::vector<int>{3}));
  // Escape gives the keyboard back to the grid.
  tree->setFocus();
  Key(tree, Qt::Key_Escape);
  EXPECT_TRUE(browser->ListView()->hasFocus());
  // Escape only moves the focus. The panel closes with the menu entry that opened it.
  EXPECT_TRUE(panel->isVisible());
  Action("mnuViewTimeline")->trigger();
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(BrowserFindTest, TheTimelineCountsTheActiveBrowsersAlbum) {
  const std::int32_t album = AddAlbum(QStringLiteral("Trip"));
  ASSERT_TRUE(AddFileToAlbum(*Library().Database(), album, ids_[0]));
  Browser(0);
  ShowTimeline(true);
  EXPECT_EQ(Timeline(false)->Tree()->topLevelItemCount(), 3);
  Browser(album);
  // The panel follows a change of the active browser, and the events must run before its tree can
  // be read.
  QCoreApplication::processEvents();
  // The album holds file 0 alone, so the undated entry and 2024 must disappear.
  ASSERT_EQ(Timeline(false)->Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(Timeline(false)->Tree()->topLevelItem(0)->text(0), QStringLiteral("2023 (1)"));
  // The panel follows the language.
  Settings.Language = 2;
  ASSERT_TRUE(LoadTextTable(2));
  // Loading a table changes no window by itself. The broadcast makes the open ones fetch their
  // captions again.
  BroadcastToWindows(WindowRefresh::Text);
  EXPECT_EQ(Timeline(false)->windowTitle(), QStringLiteral("Chronologie"));
  EXPECT_EQ(Timeline(false)->Tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Mai (1)"));
  Settings.Language = 1;
  // The language and its text table are shared by the whole process, so both go back to 1 for the
  // tests that follow.
  ASSERT_TRUE(LoadTextTable(1));
  BroadcastToWindows(WindowRefresh::Text);
  ShowTimeline(false);
}

TEST_F(BrowserFindTest, TheFirstPageShowsAtOnceAndTheOtherFilesFollowInTheSameOrder) {
  // 4 fixture files and 1200 more make 1204, enough that the first page cannot hold them all.
  const int total = static_cast<int>(ids_.size()) + AddManyFiles(1200);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  const BrowseOrder orders[] = {{},
                                {FileSortKey::DateTaken, false},
                                {FileSortKey::DateAdded, true},
                                {FileSortKey::Name, false},
                                {FileSortKey::Size, true}};
  for (const BrowseOrder& order : orders) {
    // Gives every order its own number in a failure message: twice the key, plus one when
    // descending.
    SCOPED_TRACE(static_cast<int>(order.Key) * 2 + (order.Ascending ? 0 : 1));
    // The reading begun by opening the browser, or by the round before, has to end first, or the
    // checks below could see its state.
    ASSERT_TRUE(EventuallyTrue([browser] { return !browser->Loading(); }));
    browser->SetOrder(order);
    // Starts a new reading even in the first round, where the order set is the one the browser
    // already has.
    browser->RefreshData();
    // Only the first page so far: the grid shows what the entries hold.
    ASSERT_TRUE(browser->Loading());
    EXPECT_EQ(browser->TotalImages(), frmFiles::kFirstPageRows);
    EXPECT_EQ(browser->ListView()->model()->rowCount(), frmFiles::kFirstPageRows);
    // A copy, because the browser's own entries grow as the rest arrives.
    const std::vector<FileEntry> firstPage = browser->Entries();
    // A selection made meanwhile stays.
    Click(browser, 1);
    ASSERT_TRUE(EventuallyTrue([browser] { return !browser->Loading(); }));
    EXPECT_EQ(browser->TotalImages(), total);
    EXPECT_EQ(browser->ListView()->model()->rowCount(), total);
    EXPECT_EQ(browser->Selection().SelectedItems(), (std::vector<std::int32_t>{1}));
    // The order read in slices is the order of reading all and sorting, and
    // the first page stayed where it was.
    std::vector<FileEntry> sorted = LoadFileEntries(*Library().Database(), 0);
    // The reference is made independently of the browser: all entries read at once, then sorted by
    // the same order.
    ASSERT_TRUE(ApplyBrowseOrder(*Library().Database(), order, sorted));
    ASSERT_EQ(browser->Entries().size(), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      // Dates are copied out first: the entries are packed, and a reference
      // to one of their dates would not be aligned.
      const double shown = browser->Entries()[i].Date;
      const double expected = sorted[i].Date;
      // Comparing ids and not just dates also fixes the order among ties. Each of the 600 repeated
      // dates occurs twice, and 1200 files share one added date, so slices that broke ties
      // differently would fail here.
      ASSERT_EQ(browser->Entries()[i].FileId, sorted[i].FileId) << i;
      ASSERT_EQ(shown, expected) << i;
      if (i < firstPage.size()) {
        const double first = firstPage[i].Date;
        ASSERT_EQ(first, expected) << i;
      }
    }
    EXPECT_EQ(TotalPanel(), QString::number(total) + QLatin1Char(' ') + GetText(TextId::Images));
  }
}

TEST_F(BrowserFindTest, AnOrderOrFilterChosenWhileTheFilesAreReadTakesThemAll) {
  const int total = static_cast<int>(ids_.size()) + AddManyFiles(1200);
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  // A new order starts the reading again in that order.
  for (const BrowseOrder& order : {BrowseOrder{FileSortKey::Size, false}, BrowseOrder{FileSortKey::DateTaken, false}}) {
    ASSERT_TRUE(EventuallyTrue([browser] { return !browser->Loading(); }));
    browser->SetOrder({});
    browser->RefreshData();
    ASSERT_TRUE(browser->Loading());
    // Changes the order in the middle of a reading. Slices left over from the old order must not
    // be mixed into the new list, or the count or the ids below would differ.
    browser->SetOrder(order);
    ASSERT_TRUE(EventuallyTrue([browser] { return !browser->Loading(); }));
    std::vector<FileEntry> sorted = LoadFileEntries(*Library().Database(), 0);
    ASSERT_TRUE(ApplyBrowseOrder(*Library().Database(), order, sorted));
    // Fatal, because the loop below indexes the entries up to the full count.
    ASSERT_EQ(browser->TotalImages(), total);
    for (std::size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(browser->Entries()[i].FileId, sorted[i].FileId) << i;
  }
  // A filter takes every file first.
  browser->SetOrder({});
  browser->RefreshData();
  ASSERT_TRUE(browser->Loading());
  FileFilter many;
  // The word is in the names made by AddManyFiles and in none of the four fixture files, so
  // exactly 1200 remain.
  many.Text = QStringLiteral("many");
  browser->SetFilter(many);
  // No events have run since the filter was set, so the reading was finished inside SetFilter.
  // Filtering the first page alone would miss later matches.
  EXPECT_FALSE(browser->Loading());
  EXPECT_EQ(browser->TotalImages(), 1200);
  EXPECT_EQ(browser->UnfilteredImages(), total);
}

// Needs no window or library, just the text tables. A caption is built from year, month and count.
// Year 0 means undated, and the flag picks the year's caption over the month's.
TEST(TimelineCaptionTest, YearsAndMonthsInBothLanguages) {
  ASSERT_TRUE(LoadTextTable(2));
  EXPECT_EQ(TimelineCaption({2024, 2, 12}, false, 2), QStringLiteral("Février (12)"));
  EXPECT_EQ(TimelineCaption({0, 0, 3}, false, 2), QStringLiteral("Sans date (3)"));
  // The table and the language argument change together. Ending on 1 also leaves that table loaded
  // for later tests.
  ASSERT_TRUE(LoadTextTable(1));
  EXPECT_EQ(TimelineCaption({2024, 2, 1234}, false, 1), QStringLiteral("February (1,234)"));
  EXPECT_EQ(TimelineCaption({2024, 2, 1234}, true, 1), QStringLiteral("2024 (1,234)"));
}

// Every menu of the main window and the popup keeps one accelerator per entry,
// and the filter bar's fields take none of the menu bar's, in both languages.
TEST_F(BrowserFindTest, MenusAndTheFilterBarKeepDistinctAccelerators) {
  frmFiles* browser = Browser(0);
  ASSERT_NE(browser, nullptr);
  // The letter after the first ampersand, in upper case: "&File" gives F. A text with no
  // ampersand, or with one at its very end, gives a null character.
  const auto accelerator = [](const QString& text) -> QChar {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
  };
  for (const int language : {1, 2}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(LoadTextTable(language));
    // Window and browser copy their captions from the table, so both must fetch them again before
    // the letters are compared.
    window_->RefreshText();
    browser->RefreshText();
    // The popup is listed by hand in case it is not a child of the window. If it is, it gets
    // checked twice, which is harmless because each pass starts with an empty set.
    std::vector<const QMenu*> menus{window_->PopupFilesMenu()};
    for (const QMenu* menu : window_->findChildren<QMenu*>()) menus.push_back(menu);
    for (const QMenu* menu : menus) {
      std::set<QChar> seen;
      for (const QAction* action : menu->actions()) {
        // Separators, hidden entries and mnuViewDynAlbums are exempt. Whatever is left must have a
        // letter.
        if (action->isSeparator() || !action->isVisible() || action->objectName() == "mnuViewDynAlbums") continue;
        const QChar key = accelerator(action->text());
        EXPECT_FALSE(key.isNull()) << action->text().toStdString();
        EXPECT_TRUE(seen.insert(key).second)
            << menu->objectName().toStdString() << ": " << action->text().toStdString();
      }
    }
    // A menu title without a letter would put a null character in this set. Fields without one are
    // skipped before the lookup, so it cannot cause a false clash.
    std::set<QChar> bar;
    for (const QAction* action : window_->menuBar()->actions()) bar.insert(accelerator(action->text()));
    std::set<QChar> fields;
    for (const QWidget* field : browser->FilterBarWidget()->findChildren<QWidget*>()) {
      const QVariant text = field->property("text");
      // Widgets without a text property have no caption to compare, and a line edit's text is the
      // user's input. A date field's text is its date, which has no ampersand and drops out below.
      if (!text.isValid() || qobject_cast<const QLineEdit*>(field) != nullptr) continue;
      const QChar key = accelerator(text.toString());
      if (key.isNull()) continue;
      EXPECT_EQ(bar.count(key), 0u) << text.toString().toStdString();
      EXPECT_TRUE(fields.insert(key).second) << text.toString().toStdString();
    }
    // Keeps the loop from passing with nothing found: a caption that lost its letter, or a field
    // no longer reached, changes the number.
    EXPECT_EQ(fields.size(), 5u);
  }
  ASSERT_TRUE(LoadTextTable(1));
  window_->RefreshText();
}

}  // namespace
