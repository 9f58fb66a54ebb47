/*
 * Opens and closes the library held in AppState and keeps the flags and windows in step with it.
 * ConnectDatabase goes from the file test to opening, the version check and then the windows; an
 * exception on that path ends in DisconnectDatabase. DisconnectDatabase tests Processing before it
 * closes the file, then either shuts the application down or closes the library's windows.
 * OpenWorkspace has to run before the first connect, since files are opened through
 * AppState.Workspace. Both routines can let pending window messages run, so AppState may change in
 * the middle of a call.
 */
#include "database/Connection.h"

#include <memory>

#include <QCoreApplication>
#include <QFileInfo>

#include "app/ApplicationState.h"
#include "app/ErrorReporting.h"
#include "app/Questions.h"
#include "app/Startup.h"
#include "app/TextTables.h"
#include "app/WindowRoutines.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"
#include "shared/PathParts.h"

namespace {

constexpr int kReportConnect = 259;
constexpr int kReportDisconnect = 260;
constexpr int kReportConfigValue = 285;

constexpr int kTitleQuestion = 101;
constexpr int kTextUpgradeQuestion = 212;
constexpr int kTextFileMissing = 506;
constexpr int kTextNewerVersion = 513;
constexpr int kConstVersionField = 5;
constexpr int kConstNotConnected = 414;
constexpr int kConstNoEngine = 420;
constexpr int kConstNoVersion = 421;
constexpr int kConstNewerVersion = 422;
constexpr int kConstNotUpgraded = 423;

// Accepts a file of the current schema version, upgrades an older one when the
// user agrees, and raises for everything else.
void CheckSchemaVersion(SqlDatabase& db) {
  // GetConfigValue reports its own failure and returns an invalid value, so a missing Config row
  // or field ends here as kConstNoVersion.
  const QVariant stored = GetConfigValue(GetConst(kConstVersionField));
  if (!stored.isValid() || stored.isNull()) {
    RaiseException(GetConst(kConstNoVersion));
  }
  const qint64 version = stored.toLongLong();
  if (version > kCurrentSchemaVersion) {
    ShowErrorMessage(kTextNewerVersion);
    RaiseException(GetConst(kConstNewerVersion) + QString::number(version));
  }
  if (version < kCurrentSchemaVersion) {
    // The chain asks first, then lets only version 1 through to UpgradeSchema. A no, another older
    // number or a failed upgrade raises kConstNotUpgraded, and ConnectDatabase then closes the
    // file.
    const bool upgraded = AskYesNo(kTextUpgradeQuestion, kTitleQuestion) && version == 1 &&
                          UpgradeSchema(db, kCurrentSchemaVersion);
    if (!upgraded) {
      RaiseException(GetConst(kConstNotUpgraded));
    }
  }
}

void OpenAndCheckLibrary() {
  const QString path = Settings.DatabaseFile;
  if (!DatabaseFileExists()) {
    RaiseException(GetText(kTextFileMissing) + QStringLiteral("\n\n") + path);
  }
  if (!AppState.Workspace) {
    RaiseException(GetConst(kConstNoEngine));
  }
  AppState.Database = AppState.Workspace->OpenDatabase(path, Settings.DatabasePassword);
  // Set before the journal mode and the version check: DisconnectDatabase returns at once while
  // Connected is false, so a failure in either step would otherwise leave the file open.
  AppState.Connected = true;
  AppState.Database->SetJournalMode(SqlJournalMode::WriteAhead);
  CheckSchemaVersion(*AppState.Database);
}

// What the windows show once the library is open.
void ShowOpenLibrary() {
  const WindowRoutines& windows = CurrentWindowRoutines();
  CallWindowRoutine(windows.ShowAlbumBrowser, 0);
  CallWindowRoutine(windows.SeedAlbumMenu);
  CallWindowRoutine(windows.RefreshQueueCounts);
  CallWindowRoutine(windows.EnableTimer, "tmrProcessFile", true);
}

// Closes what showed the library once it is closed (outside shutdown).
void CloseLibraryWindows() {
  const WindowRoutines& windows = CurrentWindowRoutines();
  CallWindowRoutine(windows.EnableTimer, "tmrProcessFile", false);
  CallWindowRoutine(windows.UnloadWindow, "frmProperties");
  CallWindowRoutine(windows.UnloadWindow, "frmViewer");
  CallWindowRoutine(windows.CloseAllBrowsers);
  CallWindowRoutine(windows.UnloadWindow, "frmStatus");
  CallWindowRoutine(windows.RefreshProcessingPanel);
  RefreshAllInterfaces();
}

}  // namespace

bool CheckDaoEngine() {
  try {
    SqlDatabase engine(QStringLiteral(":memory:"), QString(), SqlOpenMode::OpenExisting);
    SqlStatement version = engine.Prepare(QStringLiteral("PRAGMA cipher_version"));
    if (!version.Step() || version.ColumnText(0).isEmpty()) {
      RaiseException(GetConst(kConstNoEngine));
    }
    return true;
  } catch (...) {
    return false;
  }
}

void ResetConnectionState() { AppState.Connected = false; }

void OpenWorkspace() { AppState.Workspace = std::make_shared<SqlWorkspace>(); }

bool IsConnected() { return AppState.Connected; }

bool DatabaseFileExists() { return QFileInfo(Settings.DatabaseFile).isFile(); }

QString GetDatabaseFileName() { return FileNamePart(Settings.DatabaseFile); }

bool ConnectDatabase() {
  if (AppState.Connected) {
    return false;
  }
  AppState.Connecting = true;
  RefreshAllInterfaces();
  QCoreApplication::processEvents();
  try {
    OpenAndCheckLibrary();
    ShowOpenLibrary();
    AppState.Connecting = false;
    RefreshAllInterfaces();
    return true;
  } catch (...) {
    ReportError(kReportConnect);
    DisconnectDatabase();
    AppState.Connecting = false;
    RefreshAllInterfaces();
    return false;
  }
}

bool DisconnectDatabase() {
  if (!AppState.Connected) {
    return true;
  }
  bool closed = false;
  try {
    AppState.DisconnectPending = true;
    if (!AppState.ShuttingDown) {
      RefreshAllInterfaces();
      QCoreApplication::processEvents();
      // A call made while the window messages ran may have finished the close.
      if (!AppState.Connected) {
        return true;
      }
    }
    // DisconnectPending stays true on this return and marks the close as still owed; the library
    // remains open and Connected.
    if (AppState.Processing) {
      return false;
    }
    if (AppState.Database) {
      AppState.Database->Close();
      AppState.Database.reset();
    }
    AppState.Connected = false;
    AppState.DisconnectPending = false;
    // From here on the library is closed, so an exception from a window routine is reported but
    // the result stays true.
    closed = true;
    CallWindowRoutine(CurrentWindowRoutines().ClearImageCache);
    if (AppState.ShuttingDown) {
      ShutdownApplication();
      return true;
    }
    CloseLibraryWindows();
    return true;
  } catch (...) {
    AppState.DisconnectPending = false;
    ReportError(kReportDisconnect);
    return closed;
  }
}

bool IsRecordsetEmpty(const SqlStatement* recordset) { return recordset == nullptr || !recordset->HasRow(); }

QVariant GetConfigValue(const QString& fieldName) {
  try {
    if (!AppState.Database) {
      RaiseException(GetConst(kConstNotConnected));
    }
    SqlStatement config = AppState.Database->Prepare(QStringLiteral("SELECT * FROM \"Config\" WHERE \"ID\" = 1"));
    // SELECT * makes each field a result column, so the name is looked up among those and does not
    // enter the SQL text. A negative index means there is no such field.
    const int column = config.ColumnIndex(fieldName);
    if (!config.Step() || column < 0) {
      RaiseException(GetConst(kConstNoVersion));
    }
    return config.ColumnValue(column);
  } catch (...) {
    ReportError(kReportConfigValue);
    return {};
  }
}
