/*
 * Drives the main window through its actions, commands and state flags, and checks what the user
 * would see: enabled entries, captions, timers, closing, refreshing and the arrangement of child
 * windows. Most checks follow one path: a test sets the library state, opens fake children,
 * triggers a command, then reads the window or the reload counters of the fakes. The library
 * flags, AppState and the window hooks live outside the window, so several tests put them back by
 * hand before they end.
 */
#include <set>
#include <vector>

#include <QAction>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "FakeChildWindows.h"
#include "MainWindowFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/WindowBroadcast.h"

namespace {

// One row of the enabling table: the state to set up first, then the expected result. Rows are
// filled by position, so a new field needs a value at the same place in each row.
struct EnablingCase {
  const char* state;
  bool fileExists;
  bool connected;
  bool connecting;
  bool disconnectPending;
  // Takes effect only with a child open, as the flag is set on that child.
  bool refreshing;
  bool shuttingDown;
  int activeChild;  // -1 none, 0 other window, 1 browser, 2 viewer
  bool expectConnect;
  bool expectConnectedCommands;  // Disconnect, Properties, View, Data
  bool expectRefresh;
  bool expectWindow;
  bool expectTools;
};

// Neighbouring rows differ in few inputs to show what each one decides. Against "connected,
// browser active", a pending disconnect turns off the connected commands and the refresh but
// leaves the Window menu on, while a refreshing browser turns off the refresh alone.
const EnablingCase kEnablingCases[] = {
    {"file missing", false, false, false, false, false, false, -1, false, false, false, false, true},
    {"file present, not connected", true, false, false, false, false, false, -1, true, false, false, false, true},
    {"connecting", true, false, true, false, false, false, -1, false, false, false, false, true},
    {"disconnect pending, browser active", true, true, false, true, false, false, 1, false, false, false, true, true},
    {"connected, no child", true, true, false, false, false, false, -1, false, true, false, false, true},
    {"connected, browser active", true, true, false, false, false, false, 1, false, true, true, true, true},
    {"connected, viewer active", true, true, false, false, false, false, 2, false, true, true, true, true},
    {"connected, browser refreshing", true, true, false, false, true, false, 1, false, true, false, true, true},
    {"connected, other child active", true, true, false, false, false, false, 0, false, true, false, false, true},
    {"shutting down", true, true, false, false, false, true, 1, false, true, true, true, false},
};

}  // namespace

// Each row runs in a window of its own, so the loop calls SetUp and TearDown itself, besides the
// calls the test framework makes around the whole test.
TEST_F(MainWindowTest, RefreshInterfaceFollowsTheEnablingTable) {
  for (const EnablingCase& c : kEnablingCases) {
    SCOPED_TRACE(c.state);
    SetUp();
    if (c.fileExists) TouchLibraryFile();
    if (c.activeChild >= 0) OpenChild(c.activeChild)->SetRefreshing(c.refreshing);
    // Sets just the flag; no database is opened, and the empty file from TouchLibraryFile is
    // enough for the file check.
    Library().SetConnected(c.connected);
    Library().SetConnecting(c.connecting);
    Library().SetClosePending(c.disconnectPending);
    AppState.ShuttingDown = c.shuttingDown;
    // The flags were changed directly, so the window has to be told to work out its entries again.
    window_->RefreshInterface();

    EXPECT_EQ(Action("mnuFileConnect")->isEnabled(), c.expectConnect);
    EXPECT_EQ(Action("connect")->isEnabled(), c.expectConnect);
    for (const char* name : {"mnuFileDisconnect", "mnuFileProperties", "mnuView", "mnuData", "disconnect"}) {
      EXPECT_EQ(Action(name)->isEnabled(), c.expectConnectedCommands) << name;
    }
    EXPECT_EQ(Action("mnuDataRefresh")->isEnabled(), c.expectRefresh);
    EXPECT_EQ(Action("refresh")->isEnabled(), c.expectRefresh);
    EXPECT_EQ(Action("mnuWindow")->isEnabled(), c.expectWindow);
    EXPECT_EQ(Action("mnuTools")->isEnabled(), c.expectTools);
    EXPECT_EQ(Action("settings")->isEnabled(), c.expectTools);
    // These stay enabled in all rows. In the "shutting down" row mnuToolsSettings is still enabled
    // although its parent mnuTools is not, so the menu alone blocks it.
    for (const char* always : {"mnuFile", "mnuFileExit", "mnuHelp", "mnuToolsSettings"}) {
      EXPECT_TRUE(Action(always)->isEnabled()) << always;
    }
    // Clears the flags before TearDown so that shutting down or a pending disconnect cannot leak
    // into the next row. The connected flag stays, and TearDown disconnects because of it.
    AppState = AppStateData{};
    Library().SetConnecting(false);
    Library().SetClosePending(false);
    TearDown();
  }
}

TEST_F(MainWindowTest, MenuTreeCarriesTheNamesCaptionsAndShortcuts) {
  struct Entry {
    const char* name;
    const char* menu;
    int textId;
  };
  const Entry entries[] = {
      {"mnuFileConnect", "mnuFile", 351},
      {"mnuFileDisconnect", "mnuFile", 352},
      {"mnuFileProperties", "mnuFile", 379},
      {"mnuFileExit", "mnuFile", 353},
      {"mnuViewAllFiles", "mnuView", 355},
      {"mnuViewAlbums", "mnuView", 356},
      {"mnuViewAlbumsMore", "mnuViewAlbums", 357},
      {"mnuDataAddFiles", "mnuData", 359},
      {"mnuDataAddFolder", "mnuData", 360},
      {"mnuDataAlbums", "mnuData", 361},
      {"mnuDataStatus", "mnuData", 362},
      {"mnuDataRefresh", "mnuData", 363},
      {"mnuToolsSettings", "mnuTools", 373},
      {"mnuWindowTileHorizontal", "mnuWindow", 376},
      {"mnuWindowTileVertical", "mnuWindow", 375},
      {"mnuWindowCascade", "mnuWindow", 377},
      {"mnuWindowIcons", "mnuWindow", 378},
      {"mnuHelpReadme", "mnuHelp", 366},
      {"mnuHelpUpdate", "mnuHelp", 370},
      {"mnuHelpWebsite", "mnuHelp", 369},
      {"mnuHelpContact", "mnuHelp", 380},
      {"mnuHelpAbout", "mnuHelp", 371},
      {"mnuPopupFilesOpen", "mnuPopupFiles", 400},
      {"mnuPopupFilesExplorer", "mnuPopupFiles", 401},
      {"mnuPopupFilesDelete", "mnuPopupFiles", 402},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    const QMenu* menu = window_->findChild<QMenu*>(QLatin1String(entry.menu));
    ASSERT_NE(menu, nullptr);
    QAction* action = Action(entry.name);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(menu->actions().contains(action));
    EXPECT_EQ(action->text(), GetText(entry.textId));
    // Without this check, a text missing from the table would pass as two equal empty strings.
    EXPECT_FALSE(action->text().isEmpty());
  }

  std::vector<QString> topMenus;
  for (const QAction* top : window_->menuBar()->actions()) topMenus.push_back(top->objectName());
  EXPECT_EQ(topMenus, (std::vector<QString>{"mnuFile", "mnuView", "mnuData", "mnuTools", "mnuWindow", "mnuHelp"}));
  // Paired by index with the menu order checked just above, so mnuFile goes with 350 and mnuHelp
  // with 364.
  const int topTexts[] = {350, 354, 358, 372, 374, 364};
  for (std::size_t i = 0; i < topMenus.size(); ++i) {
    EXPECT_EQ(Action(topMenus[i].toLatin1().constData())->text(), GetText(topTexts[i]));
  }
  EXPECT_EQ(window_->windowTitle(), GetConst(ConstId::ProgramName));

  EXPECT_EQ(Action("mnuDataRefresh")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(Action("mnuDataAlbums")->shortcut(), QKeySequence(Qt::Key_F6));

  // The album entries of the View menu stay hidden until albums are listed.
  for (const char* hidden : {"mnuViewSep1", "mnuViewDynAlbums", "mnuViewSep2", "mnuViewAlbums"}) {
    EXPECT_FALSE(Action(hidden)->isVisible()) << hidden;
  }
  // The popup menu belongs to the window but never to its menu bar.
  QMenu* popup = window_->PopupFilesMenu();
  EXPECT_EQ(popup->objectName(), QStringLiteral("mnuPopupFiles"));
  EXPECT_FALSE(window_->menuBar()->actions().contains(popup->menuAction()));
  // The default action is the entry that a menu shows emphasised.
  EXPECT_EQ(popup->defaultAction(), Action("mnuPopupFilesOpen"));
}

TEST_F(MainWindowTest, ToolbarHasSixEntriesWithPicturesInThreeFormsAndTwoDensities) {
  const QToolBar* toolbar = window_->findChild<QToolBar*>(QStringLiteral("tbrMain"));
  ASSERT_NE(toolbar, nullptr);
  std::vector<QString> keys;
  for (const QAction* action : toolbar->actions()) keys.push_back(action->objectName());
  EXPECT_EQ(keys, (std::vector<QString>{"connect", "disconnect", "sep1", "refresh", "sep2", "settings"}));

  // The tool tips reuse the menu texts: "connect" has 351, the same number as mnuFileConnect.
  const std::pair<const char*, int> buttons[] = {
      {"connect", 351}, {"disconnect", 352}, {"refresh", 363}, {"settings", 373}};
  for (const auto& [key, tipText] : buttons) {
    SCOPED_TRACE(key);
    const QAction* button = Action(key);
    EXPECT_FALSE(button->isSeparator());
    EXPECT_TRUE(button->text().isEmpty());
    // Menu texts mark the access key with an ampersand, which a tool tip would show as a plain
    // character. The text is copied first because remove changes the string in place.
    EXPECT_EQ(button->toolTip(), QString(GetText(tipText)).remove(QLatin1Char('&')));
    EXPECT_FALSE(button->toolTip().isEmpty());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
      const QList<QSize> sizes = button->icon().availableSizes(mode);
      // Both sizes are needed in each of the three modes, so a picture missing from just one mode
      // fails here.
      EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32))) << mode;
    }
  }
  EXPECT_TRUE(Action("sep1")->isSeparator());
  EXPECT_TRUE(Action("sep2")->isSeparator());
}

TEST_F(MainWindowTest, TimersHaveTheirIntervalsAndOnlyTheMemoryTimerRunsAtLoad) {
  const std::tuple<const char*, int, bool> timers[] = {
      {"tmrAutoFocus", 100, false}, {"tmrProcessFile", 200, false}, {"tmrMemUsage", 1000, true}};
  for (const auto& [name, interval, running] : timers) {
    const QTimer* timer = window_->findChild<QTimer*>(QLatin1String(name));
    ASSERT_NE(timer, nullptr) << name;
    EXPECT_EQ(timer->interval(), interval) << name;
    EXPECT_EQ(timer->isActive(), running) << name;
  }
}

TEST_F(MainWindowTest, ProcessTimerRunsTheSchedulerWhileConnected) {
  int ticks = 0;
  // The hook is replaced before connecting, since the timer starts with the connection and could
  // tick at once.
  Windows().Import.SchedulerTick = [&ticks] { ++ticks; };
  ConnectLibrary();
  const QTimer* timer = window_->ProcessFileTimer();
  EXPECT_TRUE(timer->isActive());
  // Runs the event loop so that the timer can fire. It returns at the first tick, normally after
  // about 200 ms, and gives up after 5000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }, 5000));
  ASSERT_TRUE(DisconnectDatabase());
  EXPECT_FALSE(timer->isActive());
  // The counting hook refers to a local variable, so it must be replaced before the test returns.
  // An empty lambda keeps the hook callable, whereas an empty std::function would throw.
  Windows().Import.SchedulerTick = [] {};
}

TEST_F(MainWindowTest, ClosingWaitsForRunningHelpersUnlessAskedTwice) {
  ConnectLibrary();
  AppState.Processing = true;  // a Helper process is still running
  window_->close();
  // The first request is refused but not forgotten: the window stays, while shutting down and the
  // pending disconnect are already recorded.
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(AppState.ShuttingDown);
  EXPECT_TRUE(Library().IsClosePending());
  EXPECT_FALSE(window_->MemUsageTimer()->isActive());

  // A second request is not held back.
  window_->close();
  // Processing is still true here, so it is the repeated request that lets the window close, not
  // the end of the helper.
  EXPECT_FALSE(window_->isVisible());
  AppState.Processing = false;
}

TEST_F(MainWindowTest, ClosingWithoutALibraryEndsAtOnce) {
  // Goes through the menu entry instead of close(), and with nothing connected or processing the
  // first request is enough.
  Action("mnuFileExit")->trigger();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(AppState.ShuttingDown);
}

TEST_F(MainWindowTest, RefreshReachesOnlyTheActiveBrowserOrViewer) {
  FakeChildWindow* browser = OpenChild(1);
  FakeChildWindow* viewer = OpenChild(2);
  RefreshActiveWindow();
  // The viewer was opened last and is therefore active. It gets a general reload and a file reload
  // from one command.
  EXPECT_EQ(viewer->Reloads(), 1);
  EXPECT_EQ(static_cast<FakeViewer*>(viewer)->FileReloads(), 1);
  EXPECT_EQ(browser->Reloads(), 0);

  window_->ClientArea()->setActiveSubWindow(ChildFrame(browser));
  RefreshActiveWindow();
  EXPECT_EQ(browser->Reloads(), 1);
  // The counters add up over the test, so an unchanged 1 means that the second refresh passed the
  // viewer by.
  EXPECT_EQ(static_cast<FakeViewer*>(viewer)->FileReloads(), 1);

  FakeChildWindow* other = OpenChild(0);
  RefreshActiveWindow();
  EXPECT_EQ(other->Reloads(), 0);
  // The sum is one reload each from the first two steps. With another kind of window active, the
  // refresh does not fall back to a browser or viewer behind it.
  EXPECT_EQ(browser->Reloads() + viewer->Reloads(), 2);
}

TEST_F(MainWindowTest, RefreshAllDataGoesOnPastAFailingWindow) {
  // Opened first, so that windows opened later show whether the broadcast went on after the
  // failure.
  FakeChildWindow* failing = OpenChild(1);
  failing->FailReloads();
  FakeChildWindow* browser = OpenChild(1);
  FakeChildWindow* viewer = OpenChild(2);
  FakeChildWindow* other = OpenChild(0);
  BroadcastToWindows(WindowRefresh::Data);
  // The fake counts the attempt even though the reload fails, which proves that the window was
  // reached.
  EXPECT_EQ(failing->Reloads(), 1);
  EXPECT_EQ(browser->Reloads(), 1);
  EXPECT_EQ(viewer->Reloads(), 1);
  EXPECT_EQ(other->Reloads(), 0);
}

TEST_F(MainWindowTest, TheBrowserRefreshReachesOnlyTheMainWindowsBrowsers) {
  FakeChildWindow* failing = OpenChild(1);
  failing->FailReloads();
  FakeChildWindow* browser = OpenChild(1);
  FakeChildWindow* viewer = OpenChild(2);
  FakeBrowser outside;  // no child of the main window
  BroadcastToWindows(WindowRefresh::BrowserData);
  EXPECT_EQ(failing->Reloads(), 1);
  EXPECT_EQ(browser->Reloads(), 1);
  // Here BrowserData differs from Data, which in the test above reaches the viewer too.
  EXPECT_EQ(viewer->Reloads(), 0);
  EXPECT_EQ(outside.Reloads(), 0);
}

TEST_F(MainWindowTest, RefreshShortcutIsHeldBackWhileTheDataMenuIsDisabled) {
  FakeChildWindow* browser = OpenChild(1);
  window_->activateWindow();
  // Shortcuts work only in the active window. Without this wait the first key press could be lost
  // for the wrong reason and its check would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  window_->RefreshInterface();  // no library: the Data menu is disabled
  QTest::keyClick(window_.get(), Qt::Key_F5);
  EXPECT_EQ(browser->Reloads(), 0);

  TouchLibraryFile();
  Library().SetConnected(true);
  // The same key now works because the refreshed interface enables the Data menu, which holds the
  // F5 entry.
  window_->RefreshInterface();
  QTest::keyClick(window_.get(), Qt::Key_F5);
  EXPECT_EQ(browser->Reloads(), 1);
  // Lowered by hand, so that TearDown does not disconnect a library that was never opened.
  Library().SetConnected(false);
}

TEST_F(MainWindowTest, WindowMenuArrangesAndListsTheChildren) {
  // A fixed size gives the children room to be arranged.
  window_->resize(800, 600);
  FakeChildWindow* first = OpenChild(1);
  FakeChildWindow* second = OpenChild(2);
  first->setWindowTitle(QStringLiteral("First"));
  second->setWindowTitle(QStringLiteral("Second"));
  window_->RefreshInterface();
  // The visible part of the area is the measure for the children, not the window, which also holds
  // menu and bars.
  const QRect area = window_->ClientArea()->viewport()->rect();

  Action("mnuWindowTileHorizontal")->trigger();
  // Tiling horizontally stacks the children: full width for both, and different tops.
  EXPECT_EQ(ChildFrame(first)->width(), area.width());
  EXPECT_EQ(ChildFrame(second)->width(), area.width());
  EXPECT_NE(ChildFrame(first)->y(), ChildFrame(second)->y());

  Action("mnuWindowTileVertical")->trigger();
  EXPECT_EQ(ChildFrame(first)->height(), area.height());
  EXPECT_EQ(ChildFrame(second)->height(), area.height());
  EXPECT_NE(ChildFrame(first)->x(), ChildFrame(second)->x());

  ChildFrame(first)->showMinimized();
  Action("mnuWindowIcons")->trigger();
  // An arranged icon sits in the lower left corner of the area.
  EXPECT_EQ(ChildFrame(first)->geometry().bottom(), area.bottom());
  EXPECT_EQ(ChildFrame(first)->x(), area.left());

  QMenu* menu = window_->findChild<QMenu*>(QStringLiteral("mnuWindow"));
  // The menu is never opened here, so the signal that brings its window list up to date is sent by
  // hand.
  emit menu->aboutToShow();
  QStringList listed;
  for (const QAction* entry : menu->actions()) {
    // The window entries are checkable and the arranging commands are not, which separates the two
    // groups.
    if (entry->isCheckable()) listed << entry->text();
  }
  EXPECT_EQ(listed, (QStringList{"&1 First", "&2 Second"}));
}

// Cascading after tiling must not shrink the children to their title bars:
// each keeps most of the area, steps away from the one before, and the active
// child ends in front.
TEST_F(MainWindowTest, CascadeAfterTilingKeepsTheChildrenUsable) {
  window_->resize(800, 600);
  const std::vector<FakeChildWindow*> children = {OpenChild(1), OpenChild(2), OpenChild(1)};
  window_->RefreshInterface();
  const QRect area = window_->ClientArea()->viewport()->rect();
  Action("mnuWindowTileVertical")->trigger();
  // The middle child is made active, so that ending in front cannot come from the order of
  // opening.
  QMdiSubWindow* active = ChildFrame(children[1]);
  window_->ClientArea()->setActiveSubWindow(active);

  Action("mnuWindowCascade")->trigger();
  std::set<int> lefts;
  std::set<int> tops;
  for (const FakeChildWindow* child : children) {
    const QMdiSubWindow* frame = ChildFrame(child);
    // The division is in whole numbers: an area 790 wide asks for at least 526.
    EXPECT_GE(frame->width(), area.width() * 2 / 3);
    EXPECT_GE(frame->height(), area.height() * 2 / 3);
    EXPECT_TRUE(area.contains(frame->geometry()));
    // Measures the content as well, since a frame could be high enough and still leave little room
    // inside.
    EXPECT_GE(child->height(), area.height() / 2);
    lefts.insert(frame->x());
    tops.insert(frame->y());
  }
  // Sets drop duplicates, so three children give three lefts only if no two share one.
  EXPECT_EQ(lefts.size(), children.size());
  EXPECT_EQ(tops.size(), children.size());
  EXPECT_EQ(window_->ClientArea()->activeSubWindow(), active);
  EXPECT_EQ(window_->ClientArea()->subWindowList(QMdiArea::StackingOrder).back(), active);
  // The largest left and top belong to the last step of the cascade, which must be the active
  // child's place.
  EXPECT_EQ(active->pos(), QPoint(*lefts.rbegin(), *tops.rbegin()));
}

TEST_F(MainWindowTest, AlbumEntriesGoBeforeTheAlbumsSubmenuAndAreRemovedAgain) {
  QMenu* view = window_->findChild<QMenu*>(QStringLiteral("mnuView"));
  window_->AddAlbumEntry(1, QStringLiteral("Summer"));
  window_->AddAlbumEntry(2, QStringLiteral("Winter"));
  // Taken after both albums were added, so two less than its size is the count before them.
  const QList<QAction*> entries = view->actions();
  const qsizetype separator = entries.indexOf(Action("mnuViewSep2"));
  // Guards the two index accesses below; with the separator at 2, they read entries 0 and 1.
  ASSERT_GE(separator, 2);
  EXPECT_EQ(entries[separator - 2]->text(), QStringLiteral("Summer"));
  EXPECT_EQ(entries[separator - 1]->text(), QStringLiteral("Winter"));
  // The number given to AddAlbumEntry travels with the action as a property, apart from its
  // caption.
  EXPECT_EQ(entries[separator - 1]->property("Index").toInt(), 2);

  window_->RemoveAlbumEntries();
  // Uses just the size of the earlier list, because its pointers to the removed entries may no
  // longer be valid.
  EXPECT_EQ(view->actions().size(), entries.size() - 2);
  EXPECT_NE(Action("mnuViewDynAlbums"), nullptr);  // element 0 stays, hidden
}
