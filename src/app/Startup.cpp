#include "app/Startup.h"

#include <time.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include "app/ApplicationState.h"
#include "app/ErrorReporting.h"
#include "app/Questions.h"
#include "app/Registry.h"
#include "app/Settings.h"
#include "app/TextTables.h"
#include "app/WindowBroadcast.h"
#include "app/WindowRoutines.h"
#include "database/Connection.h"
#include "database/Schema.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"
#include "shared/FileUtilities.h"

namespace {

constexpr double kSplashMinimumMs = 2500;
constexpr double kTickRange = 4294967296.0;
constexpr unsigned long kSplashSleepMs = 10;

constexpr int kConstHelperName = 1;
constexpr int kConstDeveloperFolder = 50;
constexpr int kConstFirstStartValue = 110;

constexpr int kTitleQuestion = 101;
constexpr int kTitleWelcome = 108;
constexpr int kTextCreated = 200;
constexpr int kTextReadmeQuestion = 211;
constexpr int kTextCreateQuestion = 213;
constexpr int kTextFileMissing = 502;
constexpr int kTextFolderFailed = 503;
constexpr int kTextFileExists = 504;
constexpr int kTextCreateFailed = 505;
constexpr int kTextHelperMissing = 507;

// The messages shown before, or instead of, the text tables: the two of the
// platform checks titled "ERROR", the three of InitApplication titled with the
// program's name.
const char* const kPlatformErrorTitle = "ERROR";
const char* const kProgramTitle = "Lumenstack";

void ShowFixedError(const char* prompt, const char* title) {
  CurrentDialogs().ShowMessage(MessageIcon::Critical, QString::fromLatin1(title), QString::fromLatin1(prompt),
                               MessageButtons::Ok);
}

// Milliseconds since a TickCount, across the counter's wrap-around.
double TicksSince(double start) { return std::fmod(TickCount() - start + kTickRange, kTickRange); }

void WaitForSplash(double start) {
  while (TicksSince(start) < kSplashMinimumMs) {
    QCoreApplication::processEvents();
    QThread::msleep(kSplashSleepMs);
  }
}

void AskFirstStartQuestions() {
  const WindowRoutines& windows = CurrentWindowRoutines();
  if (AskYesNo(kTextReadmeQuestion, kTitleWelcome)) {
    CallWindowRoutine(windows.ShowReadme);
  }
  if (!DatabaseFileExists() && AskYesNo(kTextCreateQuestion, kTitleQuestion)) {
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
  const WindowRoutines& windows = CurrentWindowRoutines();
  ShutdownStep([&] { CallWindowRoutine(windows.EnableTimer, "tmrProcessFile", false); });
  for (const char* window :
       {"frmProperties", "frmScanDir", "frmReadme", "frmSplash", "frmAlbum", "frmAlbums", "frmViewer"}) {
    ShutdownStep([&] { CallWindowRoutine(windows.UnloadWindow, window); });
  }
  ShutdownStep([&] { CallWindowRoutine(windows.CloseAllBrowsers); });
  ShutdownStep([&] { CallWindowRoutine(windows.UnloadWindow, "frmStatus"); });
  ShutdownStep([&] { CallWindowRoutine(windows.UnloadWindow, "frmMainMDI"); });
}

}  // namespace

bool Main() {
  if (!LibraryAvailable()) {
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
  const WindowRoutines& windows = CurrentWindowRoutines();
  const bool splash = Settings.ShowSplash != 0;
  double splashStart = 0;
  if (splash) {
    CallWindowRoutine(windows.ShowSplash);
    QCoreApplication::processEvents();
    splashStart = TickCount();
    CallWindowRoutine(windows.LoadMainWindow);
  }
  OpenWorkspace();
  CallWindowRoutine(windows.CreateImageCache, Settings.ImageCacheSize);
  AppState.HelperPath = FindHelper();
  if (AppState.HelperPath.isEmpty()) {
    ShowWarningMessage(kTextHelperMissing);
  }
  if (Settings.CheckUpdates != 0 && CallWindowRoutine(windows.CheckForUpdate, false, false)) {
    return false;
  }
  if (splash) {
    WaitForSplash(splashStart);
    CallWindowRoutine(windows.UnloadWindow, "frmSplash");
  }
  if (TakeFirstStartFlag()) {
    AskFirstStartQuestions();
  }
  if (!DatabaseFileExists()) {
    ShowWarningMessage(kTextFileMissing);
  }
  if (!windows.ShowMainWindow) {
    return false;
  }
  windows.ShowMainWindow();
  QCoreApplication::processEvents();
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
  const WindowRoutines& windows = CurrentWindowRoutines();
  CallWindowRoutine(windows.CreateAlbumMenu);
  AppState.SecureTransportAvailable = CallWindowRoutine(windows.ProbeSecureTransport, false);
}

bool ShutdownApplication() {
  const bool wasShuttingDown = AppState.ShuttingDown;
  AppState.ShuttingDown = true;
  const WindowRoutines& windows = CurrentWindowRoutines();
  for (const char* timer : {"tmrAutoFocus", "tmrMemUsage", "tmrQueryDB"}) {
    ShutdownStep([&] { CallWindowRoutine(windows.EnableTimer, timer, false); });
  }
  if (IsConnected() && !wasShuttingDown) {
    // While Helper processes run, the scheduler's timer stays on to collect them.
    if (!AppState.Processing) {
      ShutdownStep([&] { CallWindowRoutine(windows.EnableTimer, "tmrProcessFile", false); });
    }
    return DisconnectDatabase();
  }
  UnloadAllWindows();
  return true;
}

QString GetSpecialFolder(int kind) { return SpecialFolderPath(kind); }

bool LibraryAvailable() {
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  for (const char* format : {"jpeg", "png", "gif", "bmp", "tiff"}) {
    if (!formats.contains(QByteArray(format))) {
      return false;
    }
  }
  return true;
}

double TickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000U +
                            static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
  return static_cast<double>(static_cast<std::uint32_t>(milliseconds));
}

QString FindHelper() {
  const QString name = GetConst(kConstHelperName);
  QString folder = QCoreApplication::applicationDirPath();
  if (!folder.endsWith(QLatin1Char('/'))) {
    folder += QLatin1Char('/');
  }
  if (QFileInfo(folder + name).isFile()) {
    return folder + name;
  }
  if (Settings.DeveloperMode == 1) {
    const QString developerPath = GetConst(kConstDeveloperFolder) + name;
    if (QFileInfo(developerPath).isFile()) {
      return developerPath;
    }
  }
  return {};
}

bool TakeFirstStartFlag() {
  const QString key = SettingsKeyPath();
  const QString valueName = GetConst(kConstFirstStartValue);
  std::int32_t flag = 0;
  if (!ReadNumber(key, valueName, flag) || flag != 1) {
    return false;
  }
  return WriteValue(key, valueName, QStringLiteral("0"), RegValueType::String);
}

void CreateDatabaseAt(const QString& path) {
  if (QFileInfo::exists(path)) {
    ShowErrorMessage(kTextFileExists);
    return;
  }
  if (!CreateFolderPath(path)) {
    ShowErrorMessage(kTextFolderFailed);
    return;
  }
  if (CreateLibraryDatabase()) {
    ShowInfoMessage(kTextCreated);
  } else {
    ShowErrorMessage(kTextCreateFailed);
  }
}

void RefreshAllInterfaces() {
  CallOnAllWindows("RefreshInterface");
  const WindowRoutines& windows = CurrentWindowRoutines();
  CallWindowRoutine(windows.RepaintToolbar);
  CallWindowRoutine(windows.RepaintStatusBar);
}
