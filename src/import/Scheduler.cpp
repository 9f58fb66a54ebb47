#include "import/Scheduler.h"

#include <memory>

#include "app/LibraryConnection.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/QueueRecords.h"
#include "import/HelperProcess.h"
#include "import/HelperResult.h"
#include "import/clsThread.h"
#include "platform/Clock.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"

namespace {

bool MayStartHelper() {
  return Settings.ProcessFiles != 0 &&
         static_cast<std::int32_t>(AppState.RunningHelpers.size()) < Settings.MaxThreads &&
         !AppState.HelperPath.isEmpty();
}

// Helper's command text quotes each path; a path holding a quote could not be
// told apart from the options after it.
bool PathFitsCommandText(const QString& path) { return !path.contains(QLatin1Char('"')); }

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

QString HelperParameters(const clsThread& entry) {
  return QStringLiteral("-process ") + Quoted(entry.File) + QStringLiteral(" -output ") + Quoted(entry.OutputFile) +
         QStringLiteral(" -outinfo ") + Quoted(entry.OutputFile2);
}

// Makes the two temporary files and starts Helper on them; raises on failure.
void LaunchHelper(clsThread& entry) {
  entry.OutputFile = MakeTempFile();
  if (entry.OutputFile.isEmpty()) {
    RaiseException(GetConst(ConstId::ThumbnailFileNotCreated) + entry.File);
  }
  entry.OutputFile2 = MakeTempFile();
  if (entry.OutputFile2.isEmpty()) {
    RaiseException(GetConst(ConstId::InfoFileNotCreated) + entry.File);
  }
  entry.hProcess = StartProcess(AppState.HelperPath, HelperParameters(entry));
  if (entry.hProcess == 0) {
    RaiseException(GetConst(ConstId::HelperNotStarted) + entry.File);
  }
  entry.StartTick = CurrentClock().TickCount();
}

bool PastTimeLimit(const clsThread& entry) {
  const std::uint32_t limit = static_cast<std::uint32_t>(Settings.HelperTimeLimit) * 1000U;
  return CurrentClock().TickCount() - entry.StartTick >= limit;
}

// True when the entry is done with: its process ended (result stored) or was
// ended for running too long (row failed).
bool CollectHelper(clsThread& entry) {
  if (ProcessHasEnded(entry.hProcess)) {
    if (IsConnected()) {
      ImportHelperResult(entry);
    } else {
      // The row cannot be reached any more; the files go all the same.
      FailHelperResult(entry);
    }
    return true;
  }
  if (PastTimeLimit(entry)) {
    EndProcess(entry.hProcess);
    FailHelperResult(entry);
    return true;
  }
  return false;
}

}  // namespace

void SchedulerTick() {
  StartNextHelper();
  PollHelpers();
}

void StartNextHelper() {
  if (!IsConnected() || AppState.ShuttingDown) {
    return;
  }
  if (AppState.DisconnectPending) {
    DisconnectDatabase();
    return;
  }
  if (!MayStartHelper()) {
    return;
  }
  auto entry = std::make_shared<clsThread>();
  try {
    SqlDatabase& library = *AppState.Database;
    if (!QueueTakeNext(library, entry->File, entry->QueueId)) {
      return;
    }
    if (FileRecordExists(library, entry->File)) {
      QueueDelete(library, entry->QueueId);
      Windows().MainWindow.RefreshQueueCounts();
      return;
    }
    if (!PathFitsCommandText(entry->File)) {
      FailHelperResult(*entry);
      return;
    }
    LaunchHelper(*entry);
    AppState.RunningHelpers[entry->QueueId] = entry;
    AppState.Processing = true;
  } catch (...) {
    ReportError(ConstId::ReportStartNextHelper);
    // No Helper will fill or remove them.
    DeleteFileIfExists(entry->OutputFile);
    DeleteFileIfExists(entry->OutputFile2);
  }
}

void PollHelpers() {
  if (AppState.RunningHelpers.empty()) {
    return;
  }
  for (auto it = AppState.RunningHelpers.begin(); it != AppState.RunningHelpers.end();) {
    // The entry stays alive while it is collected, even if the list changes meanwhile.
    const std::shared_ptr<clsThread> entry = it->second;
    it = CollectHelper(*entry) ? AppState.RunningHelpers.erase(it) : std::next(it);
  }
  const MainWindowHooks& main = Windows().MainWindow;
  if (!AppState.RunningHelpers.empty()) {
    main.RefreshProcessingPanel();
    return;
  }
  AppState.Processing = false;
  main.RefreshProcessingPanel();
  if (AppState.DisconnectPending) {
    DisconnectDatabase();
  } else if (AppState.PendingCount == 0) {
    // The queue is done: the open browsers show what it brought.
    Windows().Browsers.RefreshAll();
  }
}
