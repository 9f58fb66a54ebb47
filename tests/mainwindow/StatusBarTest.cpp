/*
 * Checks the main window's status bar and what is tied to it: the panels and when they show, the
 * texts and counts in them, clicks on them, connecting with a retry in debug mode, and the focus
 * that follows the pointer. Most tests put a state into the library, Settings or fake child
 * windows, ask for a refresh and then read the panels. Some set the library's flags by hand,
 * without connecting, and put them back to false before they end. Others connect through the
 * fixture and compare the panels with the queue in the database.
 */
#include <vector>

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "FakeChildWindows.h"
#include "MainWindowFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/QueueRecords.h"
#include "database/Schema.h"
#include "mainwindow/AutoFocus.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/clsMemUsage.h"
#include "mainwindow/frmMainMDI.h"

TEST_F(MainWindowTest, LibraryPanelFollowsTheConnectionState) {
  // Without a library file the panel stays hidden and empty, even though nothing is connected
  // either.
  window_->RefreshStatusBar();
  EXPECT_FALSE(Panel("panDB")->IsShown());
  EXPECT_TRUE(Panel("panDB")->Text().isEmpty());

  struct Case {
    const char* state;
    bool connected;
    bool connecting;
    bool disconnectPending;
    QString text;
  };
  // From here on the file exists, which is enough for the panel to show in each of the states
  // below.
  TouchLibraryFile();
  // A pending disconnect wins over the connected flag, which is still true in that row. When
  // connected, the panel shows the bare file name and leaves the full path to the tooltip.
  const Case cases[] = {
      {"not connected", false, false, false, GetText(TextId::NotConnected)},
      {"connecting", false, true, false, GetText(TextId::Connecting)},
      {"disconnect pending", true, false, true, GetText(TextId::Disconnecting)},
      {"connected", true, false, false, QStringLiteral("Lumenstack.mdb")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // All three flags are set in every round, so nothing is left over from the row before.
    Library().SetConnected(c.connected);
    Library().SetConnecting(c.connecting);
    Library().SetClosePending(c.disconnectPending);
    window_->RefreshStatusBar();
    EXPECT_TRUE(Panel("panDB")->IsShown());
    EXPECT_EQ(Panel("panDB")->Text(), c.text);
    // The picture and the tooltip belong to a library that is open and not closing; the pending
    // row is connected but gets neither.
    const bool open = c.connected && !c.disconnectPending;
    EXPECT_EQ(Panel("panDB")->HasPicture(), open);
    EXPECT_EQ(Panel("panDB")->toolTip(), open ? Settings.DatabaseFile : QString());
  }
  Library().SetConnected(false);
}

// A main window shows the library it was built on, whatever else is open.
TEST_F(MainWindowTest, LibraryPanelAndMenusFollowTheWindowsOwnLibrary) {
  TouchLibraryFile();
  // Declared before the window, so it is destroyed after it; the window refers to this library for
  // as long as it lives.
  OpenLibrary other;
  frmMainMDI window(other);
  // Refreshes before reading, so each check sees the flags as they stand at that moment.
  const auto dbText = [&window] {
    window.RefreshStatusBar();
    return window.Panel(QStringLiteral("panDB"))->Text();
  };
  // Only the fixture's library is connecting here. The second window must keep showing its own
  // state, which is not connected.
  Library().SetConnecting(true);
  EXPECT_EQ(dbText(), GetText(TextId::NotConnected));
  Library().SetConnecting(false);
  other.SetConnecting(true);
  EXPECT_EQ(dbText(), GetText(TextId::Connecting));
  window.RefreshInterface();
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("mnuFileConnect"))->isEnabled());
  other.SetConnecting(false);
  other.SetClosePending(true);
  EXPECT_EQ(dbText(), GetText(TextId::Disconnecting));
  other.SetClosePending(false);
  window.RefreshInterface();
  EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("mnuFileConnect"))->isEnabled());
}

TEST_F(MainWindowTest, FailedCountPanelShowsOnlyWhileConnectedWithFailures) {
  TouchLibraryFile();
  // The last row keeps three failures but drops the connection, so the count alone must not show
  // the panel.
  const std::tuple<bool, int, bool> cases[] = {{true, 0, false}, {true, 3, true}, {false, 3, false}};
  for (const auto& [connected, failed, shown] : cases) {
    Library().SetConnected(connected);
    // SetCounts takes all three numbers at once, so the total and the pending count are passed
    // back as they were.
    Library().SetCounts({Library().Counts().TotalFiles, Library().Counts().PendingCount, failed});
    window_->RefreshStatusBar();
    EXPECT_EQ(Panel("panErrors")->IsShown(), shown) << connected << " " << failed;
  }
  Library().SetConnected(false);
}

TEST_F(MainWindowTest, TotalAndFilePanelsDescribeTheActiveChild) {
  ASSERT_NE(GetText(TextId::Image), GetText(TextId::Images));
  struct Case {
    int total;
    int text;
  };
  // Zero takes the same text as one, and larger totals take the other. 1500 also shows that the
  // number is written without a thousands separator.
  for (const Case c : {Case{0, 154}, Case{1, 154}, Case{2, 155}, Case{1500, 155}}) {
    SCOPED_TRACE(c.total);
    FakeChildWindow* browser = OpenChild(1, c.total);
    window_->RefreshStatusBar();
    EXPECT_TRUE(Panel("panTotal")->IsShown());
    EXPECT_EQ(Panel("panTotal")->Text(), QString::number(c.total) + " " + GetText(c.text));
    EXPECT_FALSE(Panel("panFile")->IsShown());
    // Closes the child, so the next round's window does not open beside it.
    ChildFrame(browser)->close();
  }

  FakeChildWindow* browser = OpenChild(1, 5);
  browser->Select(QStringLiteral("/photos/"), QStringLiteral("a.jpg"));
  window_->RefreshStatusBar();
  EXPECT_TRUE(Panel("panFile")->IsShown());
  EXPECT_EQ(Panel("panFile")->Text(), QStringLiteral("/photos/a.jpg"));

  // The browser with its five images is still open, but the new child is now the active one. It
  // reports a file and no total, so the total panel must go.
  FakeChildWindow* viewer = OpenChild(2);
  viewer->Select(QStringLiteral("/photos/"), QStringLiteral("b.png"));
  window_->RefreshStatusBar();
  EXPECT_FALSE(Panel("panTotal")->IsShown());
  EXPECT_EQ(Panel("panFile")->Text(), QStringLiteral("/photos/b.png"));

  // A child of this kind has neither a total nor a file, so both panels hide and the total's text
  // is emptied as well.
  OpenChild(0);
  window_->RefreshStatusBar();
  EXPECT_FALSE(Panel("panTotal")->IsShown());
  EXPECT_FALSE(Panel("panFile")->IsShown());
  EXPECT_TRUE(Panel("panTotal")->Text().isEmpty());
}

TEST_F(MainWindowTest, MemoryAndDeveloperPanelsFollowTheirSettings) {
  // The value 2 separates the two rules: the memory panel wants exactly 1, while the developer
  // panel takes anything but 0.
  for (const int value : {0, 1, 2}) {
    Settings.ShowMemoryUsage = value;
    Settings.DeveloperMode = value;
    window_->RefreshStatusBar();
    EXPECT_EQ(Panel("panMemory")->IsShown(), value == 1) << value;
    EXPECT_EQ(Panel("panDev")->IsShown(), value != 0) << value;
  }
  EXPECT_EQ(Panel("panDev")->Text(), GetText(TextId::DeveloperMode));
  EXPECT_EQ(Panel("panProcessing")->Text(), GetText(TextId::ProcessingImages));
  // The loop ended with 2, which hides the memory panel, yet its text is still expected to be
  // filled.
  EXPECT_TRUE(Panel("panMemory")->Text().endsWith(QLatin1Char(' ') + GetText(TextId::MemoryKilobytesUnit)));
}

TEST_F(MainWindowTest, ProcessingPanelNeedsWaitingImagesProcessingAndAnOpenLibrary) {
  struct Case {
    int pending;
    int processFiles;
    bool disconnectPending;
    bool connected;
    bool shown;
  };
  // The first row meets all four conditions, and each later row breaks exactly one, so every
  // condition is shown to matter by itself.
  const Case cases[] = {{2, 1, false, true, true},
                        {0, 1, false, true, false},
                        {2, 0, false, true, false},
                        {2, 1, true, true, false},
                        {2, 1, false, false, false}};
  for (const Case& c : cases) {
    Library().SetCounts({Library().Counts().TotalFiles, c.pending, Library().Counts().FailedCount});
    Settings.ProcessFiles = c.processFiles;
    Library().SetClosePending(c.disconnectPending);
    Library().SetConnected(c.connected);
    RefreshProcessingPanel();
    EXPECT_EQ(Panel("panProcessing")->IsShown(), c.shown)
        << c.pending << c.processFiles << c.disconnectPending << c.connected;
  }
  // The flags were set by hand, so they are put back before the fixture is taken down.
  Library().SetConnected(false);
  Library().SetClosePending(false);
}

TEST(MemoryPanelText, ShowsKilobytesGroupedByTheLocaleOrTheUnknownText) {
  // The panel text uses the default locale, so it is fixed here; otherwise the separators would
  // depend on the machine.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Bytes are divided by 1024 and rounded down: 1048576 gives 1,024, 1023 gives 0, and 2147483647
  // gives 2,097,151. A real figure below one kilobyte thus shows as 0, while zero itself, a
  // negative number and anything unreadable give the "not available" text.
  const std::pair<QString, QString> cases[] = {
      {"1048576", "1,024 " + GetText(TextId::MemoryKilobytesUnit)},
      {"1023", "0 " + GetText(TextId::MemoryKilobytesUnit)},
      {"2147483647", "2,097,151 " + GetText(TextId::MemoryKilobytesUnit)},
      {"0", GetText(TextId::MemoryUsageNotAvailable)},
      {"", GetText(TextId::MemoryUsageNotAvailable)},
      {"abc", GetText(TextId::MemoryUsageNotAvailable)},
      {"-5", GetText(TextId::MemoryUsageNotAvailable)},
  };
  for (const auto& [workingSet, text] : cases) EXPECT_EQ(MemoryPanelText(workingSet), text) << workingSet.toStdString();
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(MemoryPanelText("1048576"), QLocale().toString(1024) + " " + GetText(TextId::MemoryKilobytesUnit));
  // Makes sure French grouping really adds a separator, as the check above would otherwise say
  // nothing about it.
  EXPECT_NE(QLocale().toString(1024), QStringLiteral("1024"));
  // The default locale holds for the whole process, so it must not stay French for the tests that
  // follow.
  QLocale::setDefault(QLocale::c());
}

TEST(MemUsage, ReadsTheFiguresOfAStatusTextAndKeepsThemOnFailure) {
  clsMemUsage usage;
  // Reads the figures of the running test process. They differ from run to run, so only their sign
  // and order can be checked.
  ASSERT_TRUE(usage.Refresh());
  EXPECT_GT(usage.WorkingSetSize(), 0);
  EXPECT_GE(usage.PeakWorkingSetSize(), usage.WorkingSetSize());

  // The text has the form of the Linux process status, with figures in kB. They are kept in bytes,
  // so 1024 kB becomes 1048576.
  ASSERT_TRUE(usage.ReadStatusText("Name:\tx\nVmHWM:\t  2048 kB\nVmRSS:\t  1024 kB\nVmData:\t 512 kB\n"));
  EXPECT_EQ(usage.WorkingSetSize(), 1024 * 1024);
  EXPECT_EQ(usage.PeakWorkingSetSize(), 2048 * 1024);
  EXPECT_EQ(usage.PagefileUsage(), 512 * 1024);
  // The VmRSS line is absent, so reading fails. The peak stays at 2048 kB instead of taking the
  // 4096 that was present, which shows that a failed read changes none of the checked figures.
  EXPECT_FALSE(usage.ReadStatusText("Name:\tx\nVmHWM:\t  4096 kB\n"));
  EXPECT_EQ(usage.WorkingSetSize(), 1024 * 1024);
  EXPECT_EQ(usage.PeakWorkingSetSize(), 2048 * 1024);
  EXPECT_FALSE(GetWorkingSetText().isEmpty());
  EXPECT_GT(GetWorkingSetText().toLongLong(), 0);
}

TEST_F(MainWindowTest, QueueCountsShowSingularAndPluralFailedTexts) {
  // With equal texts for one and for several, the checks below could not tell which was chosen.
  ASSERT_NE(GetText(TextId::FailedFile), GetText(TextId::FailedFiles));
  ConnectLibrary();
  RefreshQueueCounts(Library());
  EXPECT_FALSE(Panel("panErrors")->IsShown());
  // Of three queued files one has failed, which leaves two pending. Queued files are not yet part
  // of the library's total, so that stays at 0.
  QueueFiles(3, 1);
  EXPECT_EQ(Library().Counts().PendingCount, 2);
  EXPECT_EQ(Library().Counts().FailedCount, 1);
  EXPECT_EQ(Library().Counts().TotalFiles, 0);
  EXPECT_TRUE(Panel("panErrors")->IsShown());
  EXPECT_EQ(Panel("panErrors")->Text(), "1 " + GetText(TextId::FailedFile));
  // Adds no file but one more failure, bringing the failed count to two and the text to its
  // plural.
  QueueFiles(0, 1);
  EXPECT_EQ(Panel("panErrors")->Text(), "2 " + GetText(TextId::FailedFiles));

  // A language switch renames the count at once, not at the next refresh.
  const QString english = Panel("panErrors")->Text();
  // Only the text table and the window's texts are reloaded. The counts are not read again, so the
  // panel must rebuild its text from the numbers it already has.
  ASSERT_TRUE(LoadTextTable(2));
  window_->RefreshText();
  EXPECT_EQ(Panel("panErrors")->Text(), "2 " + GetText(TextId::FailedFiles));
  EXPECT_NE(Panel("panErrors")->Text(), english);
}

TEST_F(MainWindowTest, ErrorsPanelClickRetriesClearsOrLeavesTheFailedEntries) {
  struct Case {
    const char* answers;
    // Answers in the order the questions come; the second question is asked only after a No to the
    // first.
    std::vector<MessageAnswer> plan;
    int questions;
    int pendingAfter;
    int failedAfter;
  };
  // Each row starts with one pending and two failed entries. A retry moves the two over, giving
  // three pending; clearing removes them and leaves one; two times No changes nothing.
  const Case cases[] = {
      {"Yes: retry", {MessageAnswer::Yes}, 1, 3, 0},
      {"No, Yes: clear", {MessageAnswer::No, MessageAnswer::Yes}, 2, 1, 0},
      {"No, No: untouched", {MessageAnswer::No, MessageAnswer::No}, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    // Runs the fixture's SetUp and TearDown again for each row, inside the pair gtest itself
    // calls. Both must therefore bear being repeated, and each row gets its own queue.
    SetUp();
    ConnectLibrary();
    QueueFiles(3, 2);
    for (const MessageAnswer answer : c.plan) dialogs_->PlanAnswer(answer);
    StatusPanelClick(Library(), QStringLiteral("panErrors"));

    ASSERT_EQ(static_cast<int>(dialogs_->Shown().size()), c.questions);
    EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(TextId::RetryFailedImagesQuestion)));
    EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ProgramTitle));
    EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
    if (c.questions == 2) {
      EXPECT_EQ(dialogs_->Shown()[1].Prompt, ExpandText(GetText(TextId::RemoveFailedImagesQuestion)));
    }
    // Counts straight from the database first, then checks the library's own count and the panel,
    // so a change that reached only one of them is noticed.
    EXPECT_EQ(CountQueuePending(*Library().Database()), c.pendingAfter);
    EXPECT_EQ(CountQueueFailed(*Library().Database()), c.failedAfter);
    EXPECT_EQ(Library().Counts().FailedCount, c.failedAfter);
    EXPECT_EQ(Panel("panErrors")->IsShown(), c.failedAfter > 0);
    TearDown();
  }
}

TEST_F(MainWindowTest, LibraryPanelClickDescribesTheOpenLibraryOnly) {
  TouchLibraryFile();
  // The file exists but the library is not open, so there is nothing to describe and the click
  // stays silent.
  StatusPanelClick(Library(), QStringLiteral("panDB"));
  EXPECT_TRUE(dialogs_->Shown().empty());

  // Takes away the file left by TouchLibraryFile, so that it is not the one connected below.
  QFile::remove(Settings.DatabaseFile);
  ConnectLibrary();
  StatusPanelClick(Library(), QStringLiteral("panDB"));
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  const ScriptedDialogs::Message& box = dialogs_->Shown()[0];
  EXPECT_EQ(box.Icon, MessageIcon::Information);
  EXPECT_EQ(box.Title, GetText(TextId::Library));
  EXPECT_EQ(box.Prompt, ExpandText(GetText(TextId::LibraryDetails),
                                   {Settings.DatabaseFile, QString::number(kCurrentSchemaVersion)}));
}

TEST_F(MainWindowTest, FailedConnectAsksOnceAndRetriesOnceInDebugMode) {
  // No library file: every connect fails.
  ASSERT_TRUE(SaveSetting(SettingId::DebugMode, 0));
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  ConnectInteractive();
  // One call gives two messages: the first failure asks about debug mode, and the retry after Yes
  // reports its error. The retry must not ask again, or it could go round without end.
  ASSERT_EQ(dialogs_->Shown().size(), 2u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(TextId::RetryInDebugModeQuestion)));
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetText(TextId::ProgramTitle));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  // The retry's failure is reported with its details.
  EXPECT_EQ(dialogs_->Shown()[1].Icon, MessageIcon::Critical);
  EXPECT_EQ(Settings.DebugMode, 1);
  EXPECT_FALSE(Library().IsConnected());

  // Debug mode stays on for the run: a second failure asks nothing more.
  dialogs_->Clear();
  ConnectInteractive();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Icon, MessageIcon::Critical);

  // The stored setting was never written.
  LoadSetting(SettingId::DebugMode);
  EXPECT_EQ(Settings.DebugMode, 0);
}

TEST_F(MainWindowTest, FailedConnectAnsweredNoLeavesDebugModeOff) {
  dialogs_->PlanAnswer(MessageAnswer::No);
  ConnectInteractive();
  // After No the question stays the only message; there is no second attempt and so no error
  // report.
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(Settings.DebugMode, 0);
}

TEST_F(MainWindowTest, AutoFocusTimerRunsWhileSeveralChildrenShareTheArea) {
  const QTimer* timer = window_->AutoFocusTimer();
  FakeChildWindow* first = OpenChild(1);
  UpdateAutoFocusTimer();
  // A single child leaves nothing to choose between, so the timer rests until the second one
  // opens.
  EXPECT_FALSE(timer->isActive());
  FakeChildWindow* second = OpenChild(2);
  UpdateAutoFocusTimer();
  EXPECT_TRUE(timer->isActive());

  Settings.AutoFocus = 0;
  UpdateAutoFocusTimer();
  EXPECT_FALSE(timer->isActive());
  // Turns the setting back on, so that the stopped timer below can only be due to the state of the
  // child windows.
  Settings.AutoFocus = 1;

  // With one of the two minimized, only one child is left in view, which counts the same as having
  // one open.
  ChildFrame(first)->showMinimized();
  UpdateAutoFocusTimer();
  EXPECT_FALSE(timer->isActive());
  // The first child is restored before the second is maximized, so it is the maximized window, and
  // not a minimized one, that keeps the timer from starting.
  ChildFrame(first)->showNormal();
  ChildFrame(second)->showMaximized();
  UpdateAutoFocusTimer();
  EXPECT_FALSE(timer->isActive());
}

TEST_F(MainWindowTest, AutoFocusActivatesTheChildUnderThePointer) {
  window_->resize(800, 600);
  FakeChildWindow* first = OpenChild(1);
  FakeChildWindow* second = OpenChild(2);
  // Brings the menu up to date before it is used, since triggering a disabled action does nothing.
  window_->RefreshInterface();
  // Tiling puts the two children side by side, so the centre of the first is not covered by the
  // second.
  window_->findChild<QAction*>(QStringLiteral("mnuWindowTileVertical"))->trigger();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // The second child must be active before the pointer moves, or the change at the end would prove
  // nothing.
  ASSERT_EQ(window_->ActiveChild(), ChildFrame(second));

  QCursor::setPos(first->mapToGlobal(first->rect().center()));
  // Some platforms do not let a program place the pointer. The test is then skipped, since
  // FocusChildUnderCursor would have no child to find.
  if (GetChildUnderCursor() != ChildFrame(first)) GTEST_SKIP() << "no pointer position on this platform";
  FocusChildUnderCursor();
  EXPECT_EQ(window_->ActiveChild(), ChildFrame(first));
}
