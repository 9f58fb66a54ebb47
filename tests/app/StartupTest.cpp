/*
 * Runs start-up, library creation and shutdown with the registry, dialogs, clock and window hooks
 * replaced, and compares what they record with what is expected. SetUp stores the settings that
 * InitApplication or Main reads later, so a test changes the store before it starts the program.
 * Window hooks append to events_ and message boxes collect in dialogs_, which gives two ordered
 * records to check. Tests that create a library without Main call InitApplication and
 * OpenWorkspace themselves first. Helper search and decoder support are checked mostly with lists
 * passed as arguments.
 */
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "TestEnvironment.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryDatabase.h"
#include "platform/Clock.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogs.h"

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A window that counts the RefreshInterface broadcasts it receives.
// Start-up and shutdown with a settings store and a library folder of each
// test's own, scripted dialogs and window routines that record their calls.
class StartupTest : public ::testing::Test {
 protected:
  // The order counts: the registry comes first because EnsureKey and StoreSetting write to it, and
  // the text table before StoreSetting because the value names come from GetConst. State left in
  // AppState, Library() and Windows() is reset before the recording hooks go in.
  void SetUp() override {
    InstallRegistry(
        std::make_unique<RegistryStore>(testenv::MakeDir(QStringLiteral("store")) + QStringLiteral("/registry")));
    ASSERT_TRUE(LoadConstTable());
    ASSERT_TRUE(EnsureKey(SettingsKeyPath()));
    StoreSetting(119, QStringLiteral("0"));  // ShowSplash
    StoreSetting(111, QStringLiteral("0"));  // CheckUpdates
    // "new folder" does not exist yet, so creating the library has to make it first.
    library_ = testenv::MakeDir(QStringLiteral("library")) + QStringLiteral("/new folder/Library.mdb");
    StoreSetting(104, library_);  // DatabaseFile
    dialogs_ = &ScriptedDialogs::Install();
    AppState = AppStateData{};
    Library().SetConnecting(false);
    Library().SetClosePending(false);
    clock_ = &ManualClock::Install();
    WindowHooks& windows = Windows();
    windows = WindowHooks{};
    windows.Readme.Show = [this] { events_.push_back("readme"); };
    windows.MainWindow.Show = [this] {
      events_.push_back("main window");
      return true;
    };
    RecordClose(windows.Properties.Close, "frmProperties");
    RecordClose(windows.Import.CloseScanWindow, "frmScanDir");
    RecordClose(windows.Readme.Close, "frmReadme");
    RecordClose(windows.Splash.Close, "frmSplash");
    RecordClose(windows.Albums.CloseAlbumDialog, "frmAlbum");
    RecordClose(windows.Albums.CloseAlbumsWindow, "frmAlbums");
    RecordClose(windows.Viewer.Close, "frmViewer");
    RecordClose(windows.Browsers.CloseAll, "browsers");
    RecordClose(windows.Import.CloseStatusWindow, "frmStatus");
    RecordClose(windows.MainWindow.Close, "frmMainMDI");
    windows.MainWindow.EnableTimer = [this](MainTimer timer, bool on) {
      // Indexed by the value of MainTimer, so the names must stay in the order of its enumerators.
      static const char* const names[] = {"tmrProcessFile", "tmrAutoFocus", "tmrMemUsage", "tmrQueryDB"};
      events_.push_back(QString::fromLatin1(names[static_cast<int>(timer)]) + (on ? " on" : " off"));
    };
  }

  // The hooks hold this and must be gone before the fixture is. The registry and the clock are
  // taken out too, so that a later test does not meet the ones of this test.
  void TearDown() override {
    AppState = AppStateData{};
    Library().SetConnecting(false);
    Library().SetClosePending(false);
    Windows() = WindowHooks{};
    InstallRegistry(nullptr);
    InstallClock(nullptr);
  }

  // Keeps the pointer, not a copy of the text, so window must be a string literal or live as long
  // as the hook.
  void RecordClose(std::function<void()>& hook, const char* window) {
    hook = [this, window] { events_.push_back(QString::fromLatin1(window)); };
  }

  // valueConstant is the number of the text that names the setting, not the setting's content. A
  // failed ASSERT leaves only this helper; the calling function runs on.
  static void StoreSetting(int valueConstant, const QString& value) {
    ASSERT_TRUE(WriteValue(SettingsKeyPath(), GetConst(valueConstant), value, RegValueType::String));
  }

  static void SetFirstStartFlag(std::int32_t flag) {
    ASSERT_TRUE(WriteValue(SettingsKeyPath(), GetConst(ConstId::SettingFirstStart), flag, RegValueType::Number));
  }

  static std::int32_t FirstStartFlag() {
    // No test stores -1, so a 0 returned from here cannot be the initial value left untouched.
    std::int32_t flag = -1;
    ReadNumber(SettingsKeyPath(), GetConst(ConstId::SettingFirstStart), flag);
    return flag;
  }

  // The boxes shown so far as "<icon> <title>: <prompt>" against the texts.
  QStringList Boxes() const {
    QStringList boxes;
    for (const auto& box : dialogs_->Shown()) {
      // Title and prompt go in with one arg call, so a percent sign followed by a digit in the
      // title is not taken for a place marker.
      boxes << QStringLiteral("%1 %2: %3").arg(static_cast<int>(box.Icon)).arg(box.Title, box.Prompt);
    }
    return boxes;
  }

  // Builds the same line as Boxes, but from text numbers. The prompt has to go through ExpandText
  // because the boxes carry the expanded text.
  static QString Box(MessageIcon icon, int title, int prompt) {
    return QStringLiteral("%1 %2: %3").arg(static_cast<int>(icon)).arg(GetText(title), ExpandText(GetText(prompt)));
  }

  QString library_;
  ScriptedDialogs* dialogs_ = nullptr;
  ManualClock* clock_ = nullptr;
  // Calls in the order they came; a test clears the list to check just its next step.
  std::vector<QString> events_;
};

TEST_F(StartupTest, FirstStartAsksOnceCreatesTheLibraryAndConnects) {
  // A flag of 1 brings the readme and library questions; Main leaves it at 0, so they come only
  // once.
  SetFirstStartFlag(1);
  dialogs_->PlanAnswer(MessageAnswer::Ok);   // no Helper beside the test program
  dialogs_->PlanAnswer(MessageAnswer::Yes);  // read the readme
  dialogs_->PlanAnswer(MessageAnswer::Yes);  // create the library

  ASSERT_TRUE(Main());
  // The test program has no Helper beside it.
  EXPECT_EQ(Boxes(), (QStringList{Box(MessageIcon::Warning, 101, 507), Box(MessageIcon::None, 108, 211),
                                  Box(MessageIcon::None, 101, 213), Box(MessageIcon::Information, 102, 200)}));
  EXPECT_EQ(FirstStartFlag(), 0);
  EXPECT_TRUE(QFileInfo(library_).isFile());
  EXPECT_TRUE(AppState.HelperPath.isEmpty());
  EXPECT_TRUE(IsConnected());
  // The process timer goes on here because a library is connected; a start that stays disconnected
  // shows the main window without it.
  EXPECT_EQ(events_, (std::vector<QString>{"readme", "main window", "tmrProcessFile on"}));

  // Shutdown disconnects, which unloads every window.
  events_.clear();
  EXPECT_TRUE(ShutdownApplication());
  EXPECT_FALSE(IsConnected());
  EXPECT_TRUE(AppState.ShuttingDown);
  // The disconnect runs the shutdown again, which then unloads the windows.
  EXPECT_EQ(events_,
            (std::vector<QString>{"tmrAutoFocus off", "tmrMemUsage off", "tmrQueryDB off", "tmrProcessFile off",
                                  "tmrAutoFocus off", "tmrMemUsage off", "tmrQueryDB off", "tmrProcessFile off",
                                  "frmProperties", "frmScanDir", "frmReadme", "frmSplash", "frmAlbum", "frmAlbums",
                                  "frmViewer", "browsers", "frmStatus", "frmMainMDI"}));

  // The next start asks nothing and finds the library.
  dialogs_->Clear();
  // The store is the same, now with the flag at 0 and the file in place, so the helper warning is
  // the only box left.
  ASSERT_TRUE(Main());
  EXPECT_EQ(Boxes(), QStringList{Box(MessageIcon::Warning, 101, 507)});
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(ShutdownApplication());
}

// No answers are planned, and the questions then count as not agreed to: no readme is shown and no
// file is made. The 502 warning follows because the library is still missing.
TEST_F(StartupTest, FirstStartQuestionsAnsweredNoLeaveNoLibrary) {
  SetFirstStartFlag(1);
  EXPECT_TRUE(Main());
  EXPECT_EQ(Boxes(), (QStringList{Box(MessageIcon::Warning, 101, 507), Box(MessageIcon::None, 108, 211),
                                  Box(MessageIcon::None, 101, 213), Box(MessageIcon::Warning, 101, 502)}));
  EXPECT_EQ(FirstStartFlag(), 0);
  EXPECT_FALSE(QFileInfo::exists(library_));
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(events_, std::vector<QString>{"main window"});
}

TEST_F(StartupTest, MissingLibraryWarnsAndStartsDisconnected) {
  // A 2 is not a first start: nothing is asked, and the value must stay as stored instead of being
  // set to 0.
  SetFirstStartFlag(2);
  ASSERT_TRUE(Main());
  EXPECT_EQ(Boxes(), (QStringList{Box(MessageIcon::Warning, 101, 507), Box(MessageIcon::Warning, 101, 502)}));
  EXPECT_EQ(FirstStartFlag(), 2);
  EXPECT_FALSE(IsConnected());
}

TEST_F(StartupTest, WithoutAMainWindowStartUpEndsAfterTheQuestions) {
  // Replaces the hook from SetUp that returns true. Both warnings are shown all the same, although
  // Main then returns false.
  Windows().MainWindow.Show = [] { return false; };
  EXPECT_FALSE(Main());
  EXPECT_EQ(Boxes(), (QStringList{Box(MessageIcon::Warning, 101, 507), Box(MessageIcon::Warning, 101, 502)}));
}

TEST_F(StartupTest, CreatingOverAnExistingFileShows504) {
  ASSERT_TRUE(InitApplication());
  Library().OpenWorkspace();
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(QFileInfo(library_).isFile());
  // Drops the success box of the first creation, so only the answer to the second one remains.
  dialogs_->Clear();
  CreateDatabaseAt(Settings.DatabaseFile);
  EXPECT_EQ(Boxes(), QStringList{Box(MessageIcon::Critical, 100, 504)});
}

TEST_F(StartupTest, CreatingAtAnotherPathMakesThatFileTheLibrary) {
  ASSERT_TRUE(InitApplication());
  Library().OpenWorkspace();
  const QString other = testenv::MakeDir(QStringLiteral("other")) + QStringLiteral("/deep/Other.mdb");
  CreateDatabaseAt(other);
  EXPECT_EQ(Boxes(), QStringList{Box(MessageIcon::Information, 102, 200)});
  EXPECT_TRUE(QFileInfo(other).isFile());
  EXPECT_FALSE(QFileInfo::exists(library_));
  // ConnectDatabase is given no path and goes by the settings, so the new path must be there
  // before the connect below.
  EXPECT_EQ(Settings.DatabaseFile, other);
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_TRUE(ShutdownApplication());
}

TEST_F(StartupTest, CreatedLibraryAndTheFoldersMadeForItAreOwnerOnly) {
  ASSERT_TRUE(InitApplication());
  Library().OpenWorkspace();
  const QString base = testenv::MakeDir(QStringLiteral("private"));
  // Read beforehand, because a folder that already exists must keep whatever bits it had; only the
  // folders made on the way to the library become private.
  const int baseBits = testenv::PermissionBits(base);
  const QString library = base + QStringLiteral("/photos/2024/Library.mdb");
  CreateDatabaseAt(library);
  ASSERT_EQ(Boxes(), QStringList{Box(MessageIcon::Information, 102, 200)});
  EXPECT_EQ(testenv::PermissionBits(base), baseBits);
  EXPECT_EQ(testenv::PermissionBits(base + QStringLiteral("/photos")), 0700);
  EXPECT_EQ(testenv::PermissionBits(base + QStringLiteral("/photos/2024")), 0700);
  EXPECT_EQ(testenv::PermissionBits(library), 0600);
  // The engine's companion files of the open library follow the file.
  ASSERT_TRUE(ConnectDatabase());
  // SQLite keeps these two files beside a database in write-ahead-log mode while it is open, so
  // the check has to stand between connect and shutdown.
  for (const char* companion : {"-wal", "-shm"}) {
    EXPECT_EQ(testenv::PermissionBits(library + QLatin1String(companion)), 0600) << companion;
  }
  EXPECT_TRUE(ShutdownApplication());
}

TEST_F(StartupTest, ShutdownWaitsForRunningHelpers) {
  ASSERT_TRUE(InitApplication());
  Library().OpenWorkspace();
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(ConnectDatabase());
  // Set by hand as if helpers were still running; this is what makes the first ShutdownApplication
  // return false.
  AppState.Processing = true;
  events_.clear();

  EXPECT_FALSE(ShutdownApplication());
  EXPECT_TRUE(AppState.ShuttingDown);
  EXPECT_TRUE(Library().IsClosePending());
  EXPECT_TRUE(IsConnected());
  // The scheduler's timer stays on to collect the processes; no window goes.
  EXPECT_EQ(events_, (std::vector<QString>{"tmrAutoFocus off", "tmrMemUsage off", "tmrQueryDB off"}));

  // The last process ends: the scheduler's disconnect completes the shutdown.
  AppState.Processing = false;
  // The close is still pending, so this plain disconnect also unloads the windows, the main window
  // last.
  EXPECT_TRUE(DisconnectDatabase());
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(events_.back(), QStringLiteral("frmMainMDI"));
}

TEST_F(StartupTest, SecondCloseDuringTheWaitUnloadsAtOnce) {
  ASSERT_TRUE(InitApplication());
  Library().OpenWorkspace();
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(ConnectDatabase());
  AppState.Processing = true;
  EXPECT_FALSE(ShutdownApplication());
  events_.clear();
  // Processing is still true here. The close already pending is what lets the second call go
  // through.
  EXPECT_TRUE(ShutdownApplication());
  EXPECT_EQ(events_.back(), QStringLiteral("frmMainMDI"));
}

TEST_F(StartupTest, SplashStaysAtLeast2500MillisecondsAlsoAcrossTheCounterWrap) {
  // SetUp turned the splash off, so it must be turned on in the store before Main reads the
  // settings.
  StoreSetting(119, QStringLiteral("1"));
  // The second start is 4294966295, which is 1001 ticks before the 32-bit counter returns to 0;
  // 2500 ticks later it reads 1499.
  for (const std::uint32_t start : {std::uint32_t{1000}, std::uint32_t{0xFFFFFFFFU - 1000U}}) {
    events_.clear();
    clock_->SetTicks(start);
    std::uint32_t shownAt = 0;
    std::uint32_t closedAfter = 0;
    WindowHooks& windows = Windows();
    // The hooks set here refer to locals of this turn, so they must be called only within it; the
    // next turn or TearDown replaces them.
    windows.Splash.Show = [&] {
      events_.push_back("splash");
      shownAt = clock_->TickCount();
    };
    windows.MainWindow.Load = [this] { events_.push_back("load main window"); };
    // Unsigned subtraction gives the elapsed ticks across the wrap too: 1499 - 4294966295 is 2500
    // modulo 2^32. This replaces the recording hook, which is why no "frmSplash" is expected
    // below.
    windows.Splash.Close = [&] { closedAfter = clock_->TickCount() - shownAt; };
    ASSERT_TRUE(Main());
    EXPECT_GE(closedAfter, 2500U) << start;
    // The upper limit catches a wait that runs well past the minimum, such as one that misjudges
    // the wrap.
    EXPECT_LT(closedAfter, 2600U) << start;
    EXPECT_EQ(events_, (std::vector<QString>{"splash", "load main window", "main window"}));
  }
}

TEST_F(StartupTest, DefaultsPutTheLibraryInTheSharedDataFolder) {
  // Takes the place of the store that SetUp filled, so no setting is found and the defaults show.
  InstallRegistry(
      std::make_unique<RegistryStore>(testenv::MakeDir(QStringLiteral("empty")) + QStringLiteral("/registry")));
  ASSERT_TRUE(InitApplication());
  EXPECT_EQ(Settings.DatabaseFile, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                       QStringLiteral("/Lumenstack/Lumenstack.mdb"));
  EXPECT_EQ(Settings.DatabasePassword, GetConst(ConstId::DefaultDatabasePassword));
  EXPECT_EQ(Settings.ConnectAtStartup, 1);
  EXPECT_EQ(Settings.ShowSplash, 1);
  EXPECT_FALSE(Library().IsConnected());
  EXPECT_FALSE(AppState.ShuttingDown);
  // The settings key exists from now on.
  EXPECT_TRUE(KeyExists(SettingsKeyPath()));
  // Making the settings key must not look like a first start; that takes a stored flag of 1.
  EXPECT_FALSE(TakeFirstStartFlag());
}

TEST_F(StartupTest, FirstStartFlagIsTakenOnlyWhenItIsOne) {
  // The flag may be stored as a number or as text. Both forms of 1 count; other numbers and text
  // that is no number do not.
  const struct {
    QVariant stored;
    RegValueType type;
    bool taken;
  } cases[] = {
      {1, RegValueType::Number, true},
      {QStringLiteral("1"), RegValueType::String, true},
      {0, RegValueType::Number, false},
      {2, RegValueType::Number, false},
      {QStringLiteral("yes"), RegValueType::String, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteValue(SettingsKeyPath(), GetConst(ConstId::SettingFirstStart), c.stored, c.type));
    EXPECT_EQ(TakeFirstStartFlag(), c.taken) << c.stored.toString().toStdString();
    // For the first two rows this proves that taking the flag resets it; the other rows give false
    // both times.
    EXPECT_FALSE(TakeFirstStartFlag()) << "a second take finds nothing";
  }
}

// The run script plays the installer on a machine where Lumenstack never ran:
// the program must read the flag it writes, and a second run must not set it
// again.
TEST_F(StartupTest, RunScriptSetsTheFirstStartFlagOnAFreshMachine) {
  const QString config = testenv::MakeDir(QStringLiteral("config"));
  // A failed ASSERT ends just this lambda, so the checks of the test itself still run after it.
  const auto markFirstStart = [&] {
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    script.setProcessEnvironment(environment);
    script.start(testenv::SourceDir() + QStringLiteral("/scripts/mark-first-start"), {});
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  };
  markFirstStart();
  const QString store = config + QStringLiteral("/Lumenstack/registry");
  // Neither group nor others may read the store: mode 0600 gives 0 here, while 0640 would leave
  // ReadGroup.
  EXPECT_EQ(QFileInfo(store).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  InstallRegistry(std::make_unique<RegistryStore>(store));
  EXPECT_TRUE(TakeFirstStartFlag());
  markFirstStart();
  // The flag was taken above, so true here would mean that the second run had set it again.
  EXPECT_FALSE(TakeFirstStartFlag());
}

TEST_F(StartupTest, RefreshAllInterfacesReachesTheWindowsThenTheBars) {
  Windows().MainWindow.RefreshWindowInterfaces = [this] { events_.push_back("windows"); };
  Windows().MainWindow.RepaintToolbar = [this] { events_.push_back("toolbar"); };
  Windows().MainWindow.RepaintStatusBar = [this] { events_.push_back("status bar"); };
  RefreshAllInterfaces();
  // Comparing the whole list checks the order and also that each hook ran exactly once.
  EXPECT_EQ(events_, (std::vector<QString>{"windows", "toolbar", "status bar"}));
}

TEST_F(StartupTest, HelperIsFoundOnlyWhereItCanRun) {
  const QString name = GetConst(1);
  // Makes a folder holding an empty file with the helper's name, so only the permissions can
  // decide. The cases need a different folder from each MakeDir call.
  const auto folderWith = [&](QFileDevice::Permissions permissions) {
    // The slash belongs to the folder, because the expected path is folder plus name with nothing
    // put between them.
    const QString folder = testenv::MakeDir(QStringLiteral("helper")) + QLatin1Char('/');
    QFile helper(folder + name);
    EXPECT_TRUE(helper.open(QIODevice::WriteOnly));
    EXPECT_TRUE(helper.setPermissions(permissions));
    return folder;
  };
  const QString runnable = folderWith(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString notRunnable = folderWith(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString folderNamedHelper = testenv::MakeDir(QStringLiteral("helper")) + QLatin1Char('/');
  // A folder usually has execute bits as well, so looking at those alone would accept it as the
  // helper.
  ASSERT_TRUE(QDir().mkdir(folderNamedHelper + name));
  const QString empty = testenv::MakeDir(QStringLiteral("helper")) + QLatin1Char('/');
  // An unsuitable entry must not end the search: the third row passes over the first folder and
  // finds the file in the second.
  const struct {
    const char* what;
    QStringList folders;
    QString found;
  } cases[] = {
      {"runnable", {runnable}, runnable + name},
      {"not runnable", {notRunnable}, QString()},
      {"not runnable, then runnable", {notRunnable, runnable}, runnable + name},
      {"a folder of that name", {folderNamedHelper}, QString()},
      {"none", {empty}, QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindHelperIn(c.folders), c.found) << c.what;
  }
}

TEST_F(StartupTest, PlatformChecksPassOnThisMachine) {
  // Depends on the Qt image plugins installed on this machine, unlike the next test, which passes
  // lists of its own.
  EXPECT_EQ(LibraryAvailable(QImageReader::supportedImageFormats()), DecoderSupport::Complete);
  EXPECT_TRUE(CheckDaoEngine());
}

TEST_F(StartupTest, OnlyTheTiffDecoderMayBeMissing) {
  const QList<QByteArray> all{"bmp", "gif", "jpeg", "jpg", "png", "tif", "tiff"};
  // Copies the full list and takes out the exact names given, so "jpeg" leaves "jpg" in; a format
  // with two names is wholly absent only when both are given.
  const auto without = [&](std::initializer_list<const char*> missing) {
    QList<QByteArray> formats = all;
    for (const char* format : missing) {
      formats.removeAll(QByteArray(format));
    }
    return formats;
  };
  // A missing TIFF decoder must not hide another loss. In the row without "jpeg" and "tiff", the
  // names "jpg" and "tif" remain, yet the answer is Missing and not WithoutTiff.
  const struct {
    const char* what;
    QList<QByteArray> formats;
    DecoderSupport support;
  } cases[] = {
      {"all present", all, DecoderSupport::Complete},
      {"tiff missing: starts with TIFF import off", without({"tif", "tiff"}), DecoderSupport::WithoutTiff},
      {"jpeg missing: refuses", without({"jpeg", "jpg"}), DecoderSupport::Missing},
      {"png missing", without({"png"}), DecoderSupport::Missing},
      {"gif missing", without({"gif"}), DecoderSupport::Missing},
      {"bmp missing", without({"bmp"}), DecoderSupport::Missing},
      {"jpeg and tiff missing", without({"jpeg", "tiff"}), DecoderSupport::Missing},
      {"none", {}, DecoderSupport::Missing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LibraryAvailable(c.formats), c.support) << c.what;
  }
}

}  // namespace
