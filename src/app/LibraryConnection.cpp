/*
 * Opens, closes, compacts and creates the library file, and keeps AppState and the windows in step
 * with it. ConnectDatabase opens and checks the file, then fills the windows; any exception on the
 * way is reported and undone through DisconnectDatabase. Both let window messages run in between,
 * so they can be entered again, and the Connected, Connecting and DisconnectPending flags tell the
 * rest of the program where things stand. OpenWorkspace has to run before the first connection.
 */
#include "app/LibraryConnection.h"

#include <memory>

#include <QCoreApplication>
#include <QFileInfo>

#include "app/Startup.h"
#include "app/WindowBroadcast.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Questions.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryCompaction.h"
#include "database/LibraryDatabase.h"
#include "database/QueueRecords.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"
#include "platform/RunFolder.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"
#include "shared/PathParts.h"

namespace {

// Accepts a file of the current schema version, upgrades an older one when the
// user agrees, and raises for everything else.
void CheckSchemaVersion(SqlDatabase& db) {
  const QVariant stored = GetConfigValue(db, GetConst(ConstId::SchemaVersionField));
  if (!stored.isValid() || stored.isNull()) {
    RaiseException(GetConst(ConstId::NoSchemaVersion));
  }
  // A value that is not a number becomes 0, which the test for at least 1 below refuses to
  // upgrade.
  const qint64 version = stored.toLongLong();
  if (version > kCurrentSchemaVersion) {
    ShowErrorMessage(TextId::LibraryFromNewerVersion);
    RaiseException(GetConst(ConstId::NewerSchemaVersion) + QString::number(version));
  }
  if (version < kCurrentSchemaVersion) {
    // The order matters: the upgrade starts only after the user has agreed and the version is
    // known to be 1 or higher. A refusal and a failed upgrade both end in the same exception.
    const bool upgraded = AskYesNo(TextId::UpgradeLibraryQuestion, TextId::ProgramTitle) && version >= 1 &&
                          UpgradeSchema(db, kCurrentSchemaVersion);
    if (!upgraded) {
      RaiseException(GetConst(ConstId::SchemaNotUpgraded));
    }
  }
}

// Rows taken for processing by a run of Lumenstack that ended before it
// finished them wait again: rows of ended runs, of no recorded run, and this
// run's own (none of its Helper processes runs while it connects). Rows of
// another run that is still working on the same library stay its own.
void ReleaseAbandonedRows(SqlDatabase& db) {
  const RunFolder* run = CurrentRunFolder();
  // Without a run folder the own id is empty, and then only rows without a run and rows of ended
  // runs are released.
  const QString ownId = run != nullptr ? run->Id() : QString();
  QueueReleaseEndedRuns(
      db, [&ownId](const QString& runId) { return runId.isEmpty() || runId == ownId || RunHasEnded(runId); });
}

void OpenAndCheckLibrary() {
  const QString path = Settings.DatabaseFile;
  if (!DatabaseFileExists()) {
    RaiseException(GetText(TextId::LibraryFileMissing) + QStringLiteral("\n\n") + path);
  }
  if (!AppState.Workspace) {
    RaiseException(GetConst(ConstId::NoDatabaseEngine));
  }
  AppState.Database = AppState.Workspace->OpenDatabase(path, Settings.DatabasePassword);
  // Set before the checks, so that when one of them raises, DisconnectDatabase sees an open
  // library and closes it. If opening itself raises, the flag is still false and there is nothing
  // to close.
  AppState.Connected = true;
  // Write-ahead logging lets others read while one connection writes. It is set before the version
  // check, so an upgrade already runs under it.
  AppState.Database->SetJournalMode(SqlJournalMode::WriteAhead);
  CheckSchemaVersion(*AppState.Database);
  ReleaseAbandonedRows(*AppState.Database);
}

// What the windows show once the library is open.
void ShowOpenLibrary() {
  const WindowHooks& windows = Windows();
  windows.Browsers.ShowAlbumBrowser(0);
  windows.Albums.SeedMenu();
  windows.MainWindow.RefreshQueueCounts();
  // Started last, when the windows are filled, so no file is processed before the library has
  // passed its checks.
  windows.MainWindow.EnableTimer(MainTimer::ProcessFile, true);
}

// Closes what showed the library once it is closed (outside shutdown).
void CloseLibraryWindows() {
  const WindowHooks& windows = Windows();
  // Stopped first, so that the timer starts no work on the closed library while the windows go.
  windows.MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  windows.Properties.Close();
  windows.Viewer.Close();
  windows.Browsers.CloseAll();
  windows.Albums.CloseAlbumsWindow();
  windows.Albums.EmptyMenu();
  windows.Import.CloseStatusWindow();
  windows.MainWindow.RefreshProcessingPanel();
  RefreshAllInterfaces();
}

}  // namespace

void ResetConnectionState() { AppState.Connected = false; }

void OpenWorkspace() { AppState.Workspace = std::make_shared<SqlWorkspace>(); }

bool IsConnected() { return AppState.Connected; }

// A folder of that name does not count as a library.
bool DatabaseFileExists() { return QFileInfo(Settings.DatabaseFile).isFile(); }

QString GetDatabaseFileName() { return FileNamePart(Settings.DatabaseFile); }

// Returns true only when this call opened the library; an existing connection gives false and is
// left alone.
bool ConnectDatabase() {
  if (AppState.Connected) {
    return false;
  }
  AppState.Connecting = true;
  RefreshAllInterfaces();
  // Lets the windows paint the connecting state before the opening blocks this thread.
  QCoreApplication::processEvents();
  try {
    OpenAndCheckLibrary();
    ShowOpenLibrary();
    AppState.Connecting = false;
    RefreshAllInterfaces();
    return true;
  } catch (...) {
    ReportError(ConstId::ReportConnectDatabase);
    DisconnectDatabase();
    AppState.Connecting = false;
    RefreshAllInterfaces();
    return false;
  }
}

// Returns true when the library is closed on return, also when it was closed before, and false
// when it has to stay open for now.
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
    if (AppState.Processing) {
      // DisconnectPending stays true and the library stays open; a later call has to finish the
      // close once the processing has ended.
      return false;
    }
    if (AppState.Database) {
      // Closed explicitly, because another shared pointer may still hold the object when this one
      // lets go.
      AppState.Database->Close();
      AppState.Database.reset();
    }
    // Cleared before any window is closed, so a nested call from there returns at once instead of
    // closing twice.
    AppState.Connected = false;
    AppState.DisconnectPending = false;
    // From here on an exception, say from closing a window, still gives true, because the library
    // itself is closed.
    closed = true;
    Windows().ImageCache.Clear();
    // At shutdown the windows are not updated one by one; the shutdown takes over.
    if (AppState.ShuttingDown) {
      ShutdownApplication();
      return true;
    }
    CloseLibraryWindows();
    return true;
  } catch (...) {
    AppState.DisconnectPending = false;
    ReportError(ConstId::ReportDisconnectDatabase);
    return closed;
  }
}

bool CompressDatabase() {
  try {
    if (IsConnected()) {
      DisconnectDatabase();
    }
    CompactLibraryFile(Settings.DatabaseFile, Settings.DatabasePassword);
    return true;
  } catch (...) {
    ReportError(ConstId::ReportCompressDatabase);
    return false;
  }
}

// Creates the file without opening it. The path goes into the settings only after success, so a
// failure leaves the current library selected.
void CreateDatabaseAt(const QString& path) {
  if (QFileInfo::exists(path)) {
    ShowErrorMessage(TextId::LibraryFileAlreadyExists);
    return;
  }
  if (!CreateFolderPath(path)) {
    ShowErrorMessage(TextId::LibraryFolderNotCreated);
    return;
  }
  if (CreateLibraryDatabase(path, Settings.DatabasePassword)) {
    RefreshAllInterfaces();
    SaveDatabaseFile(path);
    ShowInfoMessage(TextId::LibraryCreated);
  } else {
    ShowErrorMessage(TextId::LibraryNotCreated);
  }
}

void RefreshAllInterfaces() {
  CallOnAllWindows("RefreshInterface");
  const MainWindowHooks& main = Windows().MainWindow;
  main.RepaintToolbar();
  main.RepaintStatusBar();
}
