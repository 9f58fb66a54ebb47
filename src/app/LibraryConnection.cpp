#include "app/LibraryConnection.h"

#include <functional>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>

#include "app/LibraryKey.h"
#include "app/OpenLibrary.h"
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

// Whether the open library has a password of the user's own, and whether the
// last connect ended because the user cancelled the password prompt.
bool ownPassword = false;
bool connectDeclined = false;
// The rest of a shutdown that closes the library.
std::function<void()> finishShutdown = [] {};

using LibraryOpener = std::function<OpenedLibrary(const QString& path)>;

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

void OpenAndCheckLibrary(const LibraryOpener& open) {
  const QString path = Settings.DatabaseFile;
  if (!DatabaseFileExists()) {
    RaiseException(GetText(TextId::LibraryFileMissing) + QStringLiteral("\n\n") + path);
  }
  if (Library().Workspace() == nullptr) {
    RaiseException(GetConst(ConstId::NoDatabaseEngine));
  }
  OpenedLibrary opened = open(path);
  Library().Open(std::move(opened.Database));
  ownPassword = opened.OwnPassword;
  Library().Database()->SetJournalMode(SqlJournalMode::WriteAhead);
  CheckSchemaVersion(*Library().Database());
  ReleaseAbandonedRows(*Library().Database());
}

// What the windows show once the library is open.
void ShowOpenLibrary() {
  const WindowHooks& windows = Windows();
  windows.Browsers.ShowAlbumBrowser(0);
  windows.Albums.SeedMenu();
  windows.MainWindow.RefreshQueueCounts();
  windows.MainWindow.EnableTimer(MainTimer::ProcessFile, true);
  Library().NotifyOpened();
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

bool Connect(const LibraryOpener& open) {
  if (Library().IsConnected()) {
    return false;
  }
  connectDeclined = false;
  Library().SetConnecting(true);
  RefreshAllInterfaces();
  QCoreApplication::processEvents();
  try {
    OpenAndCheckLibrary(open);
    ShowOpenLibrary();
    Library().SetConnecting(false);
    RefreshAllInterfaces();
    return true;
  } catch (const PasswordDeclined&) {
    // As when the user declines to create a library: no report, no library.
    connectDeclined = true;
  } catch (...) {
    ReportError(ConstId::ReportConnectDatabase);
  }
  DisconnectDatabase();
  Library().SetConnecting(false);
  RefreshAllInterfaces();
  return false;
}

}  // namespace

void ResetConnectionState() { Library().SetConnected(false); }

bool IsConnected() { return Library().IsConnected(); }

// A folder of that name does not count as a library.
bool DatabaseFileExists() { return QFileInfo(Settings.DatabaseFile).isFile(); }

QString GetDatabaseFileName() { return FileNamePart(Settings.DatabaseFile); }

bool ConnectDatabase() {
  return Connect([](const QString& path) { return OpenLibraryWithItsKey(*Library().Workspace(), path); });
}

bool ConnectDatabaseWithKey(const QString& key, bool userPassword) {
  return Connect([&key, userPassword](const QString& path) {
    return OpenedLibrary{Library().Workspace()->OpenDatabase(path, key), userPassword};
  });
}

bool LastConnectDeclined() { return connectDeclined; }

void FinishShutdownWith(std::function<void()> finish) { finishShutdown = std::move(finish); }

bool LibraryHasOwnPassword() { return Library().IsConnected() && ownPassword; }

bool DisconnectDatabase() {
  if (!Library().IsConnected()) {
    return true;
  }
  bool closed = false;
  try {
    Library().SetClosePending(true);
    if (!AppState.ShuttingDown) {
      RefreshAllInterfaces();
      QCoreApplication::processEvents();
      // A call made while the window messages ran may have finished the close.
      if (!Library().IsConnected()) {
        return true;
      }
    }
    if (AppState.Processing) {
      return false;
    }
    Library().Close();
    Library().SetClosePending(false);
    ownPassword = false;
    closed = true;
    Windows().ImageCache.Clear();
    if (AppState.ShuttingDown) {
      finishShutdown();
      return true;
    }
    CloseLibraryWindows();
    return true;
  } catch (...) {
    Library().SetClosePending(false);
    ReportError(ConstId::ReportDisconnectDatabase);
    return closed;
  }
}

bool CompressDatabase() {
  try {
    if (IsConnected()) {
      DisconnectDatabase();
    }
    if (Library().Workspace() == nullptr) {
      RaiseException(GetConst(ConstId::NoDatabaseEngine));
    }
    // The key is found by opening the library as a connect does, asking for
    // its password when it has one that is not remembered.
    QString key;
    WipeOnExit wipe(key);
    OpenLibraryWithItsKey(*Library().Workspace(), Settings.DatabaseFile, &key).Database->Close();
    CompactLibraryFile(Settings.DatabaseFile, key);
    return true;
  } catch (const PasswordDeclined&) {
    return false;
  } catch (...) {
    ReportError(ConstId::ReportCompressDatabase);
    return false;
  }
}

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
    SaveSetting(SettingId::DatabaseFile, path);
    ShowInfoMessage(TextId::LibraryCreated);
  } else {
    ShowErrorMessage(TextId::LibraryNotCreated);
  }
}

void RefreshAllInterfaces() {
  const MainWindowHooks& main = Windows().MainWindow;
  main.RefreshWindowInterfaces();
  main.RepaintToolbar();
  main.RepaintStatusBar();
}
