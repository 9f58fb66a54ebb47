/*
 * Takes the program from launch to a shown main window, and later back down to closed windows.
 * Main checks the image decoders and the database engine, has InitApplication load the tables and
 * settings, prepares what the run needs and connects the library last. ShutdownApplication works
 * in two passes around the closing of the library: the first starts the close, and the close
 * itself calls it again to unload the windows. AppState.ShuttingDown tells DisconnectDatabase
 * which kind of close is under way.
 */
#include "app/Startup.h"

#include <cstdint>
#include <functional>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Questions.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/LibraryDatabase.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/RunFolder.h"
#include "platform/SpecialFolders.h"
#include "shared/FileUtilities.h"

namespace {

constexpr std::uint32_t kSplashMinimumMs = 2500;
constexpr int kSplashPauseMs = 10;

// The messages shown before, or instead of, the text tables: the two of the
// platform checks titled "ERROR", the three of InitApplication titled with the
// program's name.
const char* const kPlatformErrorTitle = "ERROR";
const char* const kProgramTitle = "Lumenstack";

void ShowFixedError(const char* prompt, const char* title) {
  CurrentDialogs().ShowMessage(MessageIcon::Critical, QString::fromLatin1(title), QString::fromLatin1(prompt),
                               MessageButtons::Ok);
}

// Milliseconds since a TickCount; unsigned arithmetic crosses the counter's
// wrap-around.
std::uint32_t TicksSince(std::uint32_t start) { return CurrentClock().TickCount() - start; }

void WaitForSplash(std::uint32_t start) {
  // The wrap-around in numbers: with start at 4294967290 and the counter now at 10, TicksSince
  // gives 16, so the wait goes on instead of ending early.
  while (TicksSince(start) < kSplashMinimumMs) {
    QCoreApplication::processEvents();
    CurrentClock().Pause(kSplashPauseMs);
  }
}

void AskFirstStartQuestions() {
  if (AskYesNo(TextId::ReadReadmeQuestion, TextId::Welcome)) {
    Windows().Readme.Show();
  }
  // The file is looked for first, so the question is put only when there is no library yet.
  // CreateDatabaseAt refuses an existing file anyway, but with an error message.
  if (!DatabaseFileExists() && AskYesNo(TextId::CreateLibraryQuestion, TextId::ProgramTitle)) {
    CreateDatabaseAt(Settings.DatabaseFile);
  }
}

// Runs one step of the shutdown; a failing step does not stop the next.
void ShutdownStep(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

void UnloadAllWindows() {
  const WindowHooks& windows = Windows();
  // Stopped before any window goes, so the queue timer does not fire into windows being closed.
  // Each close below is a step of its own: one that throws leaves the others to run, and the main
  // window comes last.
  ShutdownStep([&] { windows.MainWindow.EnableTimer(MainTimer::ProcessFile, false); });
  for (const std::function<void()>& close :
       {windows.Properties.Close, windows.Import.CloseScanWindow, windows.Readme.Close, windows.Splash.Close,
        windows.Albums.CloseAlbumDialog, windows.Albums.CloseAlbumsWindow, windows.Viewer.Close}) {
    ShutdownStep(close);
  }
  ShutdownStep(windows.Browsers.CloseAll);
  ShutdownStep(windows.Import.CloseStatusWindow);
  ShutdownStep(windows.MainWindow.Close);
}

}  // namespace

bool Main() {
  const DecoderSupport decoders = LibraryAvailable(QImageReader::supportedImageFormats());
  if (decoders == DecoderSupport::Missing) {
    ShowFixedError("Computer is missing the required file GDIplus.DLL", kPlatformErrorTitle);
    return false;
  }
  if (!CheckDaoEngine()) {
    ShowFixedError("Computer is missing the required file DAO360.DLL", kPlatformErrorTitle);
    return false;
  }
  if (!InitApplication()) {
    return false;
  }
  // Must follow InitApplication, whose LoadSettings would overwrite the change. The format numbers
  // start at 1 and the array at 0, hence the subtraction.
  if (decoders == DecoderSupport::WithoutTiff) {
    // In memory only: the stored choice holds again where TIFF can be read.
    Settings.ImportFormats[kFormatTiff - 1] = false;
  }
  const WindowHooks& windows = Windows();
  const bool splash = Settings.ShowSplash != 0;
  std::uint32_t splashStart = 0;
  if (splash) {
    windows.Splash.Show();
    QCoreApplication::processEvents();
    // Counted from after the splash has had its events processed. Loading the main window and the
    // steps up to WaitForSplash use up part of the 2500 ms: if they take 1800, only about 700 are
    // left to wait.
    splashStart = CurrentClock().TickCount();
    windows.MainWindow.Load();
  }
  Library().OpenWorkspace();
  // Runs that ended without tidying up (killed, crashed) leave their
  // temporary folders behind; they go before this run makes its own.
  RemoveEndedRunFolders(GetTempFolder());
  CurrentRunFolder();
  windows.ImageCache.Create(Settings.ImageCacheSize);
  AppState.HelperPath = FindHelper();
  if (AppState.HelperPath.isEmpty()) {
    ShowWarningMessage(TextId::HelperNotFound);
  }
  // True from the update check ends the start here, before any question is asked or the main
  // window is shown.
  if (Settings.CheckUpdates != 0 && windows.Updates.CheckForUpdate(false)) {
    return false;
  }
  if (splash) {
    WaitForSplash(splashStart);
    windows.Splash.Close();
  }
  if (TakeFirstStartFlag()) {
    AskFirstStartQuestions();
  }
  if (!DatabaseFileExists()) {
    ShowWarningMessage(TextId::LibraryFileNotFound);
  }
  if (!windows.MainWindow.Show()) {
    return false;
  }
  QCoreApplication::processEvents();
  // The file is looked for again because the first-start questions may have created it since the
  // start. A failed connect does not fail the start: its result is ignored and the program runs on
  // without a library.
  if (Settings.ConnectAtStartup != 0 && DatabaseFileExists()) {
    ConnectDatabase();
  }
  return true;
}

bool InitApplication() {
  if (!LoadConstTable()) {
    ShowFixedError("Error: can't load const data.", kProgramTitle);
    return false;
  }
  // Goes before LoadSettings, since it resets Settings to the defaults and would wipe out loaded
  // values. The text table comes after LoadSettings because Settings.Language picks it.
  InitGlobals();
  if (!EnsureKey(SettingsKeyPath())) {
    ShowFixedError("Error: can't create app registry.", kProgramTitle);
    return false;
  }
  LoadSettings();
  if (!LoadTextTable(Settings.Language)) {
    ShowFixedError("Error: can't load text data.", kProgramTitle);
    return false;
  }
  ResetConnectionState();
  return true;
}

void InitGlobals() {
  AppState = AppStateData{};
  Settings = DefaultSettings();
  const WindowHooks& windows = Windows();
  windows.Albums.CreateMenu();
  windows.Updates.ProbeSecureTransport();
}

// With an idle library, the first call closes it through DisconnectDatabase, which runs the finish
// set below; that second call finds no connection and unloads the windows. While processing runs,
// DisconnectDatabase returns false and the windows stay until the later close runs the same
// finish. A call made when shutdown has already begun skips the close and goes straight to
// unloading.
bool ShutdownApplication() {
  const bool wasShuttingDown = AppState.ShuttingDown;
  // Set before DisconnectDatabase, which reads it to skip the window updates and to run the finish
  // after closing.
  AppState.ShuttingDown = true;
  FinishShutdownWith([] { ShutdownApplication(); });
  const MainWindowHooks& main = Windows().MainWindow;
  for (const MainTimer timer : {MainTimer::AutoFocus, MainTimer::MemUsage, MainTimer::QueryDB}) {
    ShutdownStep([&] { main.EnableTimer(timer, false); });
  }
  if (IsConnected() && !wasShuttingDown) {
    // While Helper processes run, the scheduler's timer stays on to collect them.
    if (!AppState.Processing) {
      ShutdownStep([&] { main.EnableTimer(MainTimer::ProcessFile, false); });
    }
    return DisconnectDatabase();
  }
  UnloadAllWindows();
  return true;
}

QString GetSpecialFolder(int kind) { return SpecialFolderPath(kind); }

DecoderSupport LibraryAvailable(const QList<QByteArray>& supportedFormats) {
  // One missing format of these four is enough for Missing, which stops Main; a missing tiff only
  // turns off its import.
  for (const char* format : {"jpeg", "png", "gif", "bmp"}) {
    if (!supportedFormats.contains(QByteArray(format))) {
      return DecoderSupport::Missing;
    }
  }
  return supportedFormats.contains(QByteArray("tiff")) ? DecoderSupport::Complete : DecoderSupport::WithoutTiff;
}

QString FindHelper() {
  QString folder = QCoreApplication::applicationDirPath();
  // FindHelperIn joins folder and name without a separator, so each folder must end in a slash. A
  // program run from the root folder already has one.
  if (!folder.endsWith(QLatin1Char('/'))) {
    folder += QLatin1Char('/');
  }
  QStringList folders{folder};
  if (Settings.DeveloperMode == 1) {
    folders << GetConst(ConstId::DeveloperHelperFolder);
  }
  return FindHelperIn(folders);
}

QString FindHelperIn(const QStringList& folders) {
  const QString name = GetConst(ConstId::HelperName);
  for (const QString& folder : folders) {
    // A Helper that cannot be run is as good as none: every image would fail.
    const QFileInfo helper(folder + name);
    // The first match wins, so the program's own folder goes before the developer folder. An empty
    // result makes Main warn, not stop.
    if (helper.isFile() && helper.isExecutable()) {
      return helper.filePath();
    }
  }
  return {};
}

bool TakeFirstStartFlag() {
  const QString key = SettingsKeyPath();
  const QString valueName = GetConst(ConstId::SettingFirstStart);
  std::int32_t flag = 0;
  // A value that cannot be read counts as no first start, as does any number but 1.
  if (!ReadNumber(key, valueName, flag) || flag != 1) {
    return false;
  }
  // The flag is cleared before the questions are asked, so they come once even if the program ends
  // during them. If the write fails the result is false and they are not asked in this run.
  return WriteValue(key, valueName, QStringLiteral("0"), RegValueType::String);
}
