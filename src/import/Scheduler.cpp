#include "import/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QFile>
#include <QPointer>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/HelperProcess.h"
#include "import/HelperResult.h"
#include "import/clsThread.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/WindowBroadcast.h"
#include "platform/Clock.h"
#include "platform/RunFolder.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"
#include "shared/PathParts.h"

namespace {

// Helper's command text quotes each path; a path holding a quote could not be
// told apart from the options after it.
bool PathFitsCommandText(const QString& path) { return !path.contains(QLatin1Char('"')); }

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

QString HelperParameters(const clsThread& entry) {
  return QStringLiteral("-process ") + Quoted(entry.HelperImage) + QStringLiteral(" -output ") +
         Quoted(entry.OutputFile) + QStringLiteral(" -outinfo ") + Quoted(entry.OutputFile2);
}

// The name of a link to the image beside the thumbnail file, which keeps the
// name unique: the thumbnail file's name, and the image's extension when it
// fits the command text (Helper labels a picture it cannot decode with it).
QString ImageLinkPath(const clsThread& entry) {
  const QString extension = ExtensionPart(entry.File);
  return entry.OutputFile + QLatin1Char('.') +
         (!extension.isEmpty() && PathFitsCommandText(extension) ? extension : QStringLiteral("image"));
}

// Makes the two temporary files in the run folder and starts Helper on them;
// raises on failure.
void LaunchHelper(clsThread& entry, const RunFolder& run) {
  entry.OutputFile = MakeTempFile(run.Path());
  if (entry.OutputFile.isEmpty()) {
    RaiseException(GetConst(ConstId::ThumbnailFileNotCreated) + entry.File);
  }
  entry.OutputFile2 = MakeTempFile(run.Path());
  if (entry.OutputFile2.isEmpty()) {
    RaiseException(GetConst(ConstId::InfoFileNotCreated) + entry.File);
  }
  entry.HelperImage = entry.File;
  if (!PathFitsCommandText(entry.File)) {
    const QString link = ImageLinkPath(entry);
    if (!QFile::link(entry.File, link)) {
      RaiseException(GetConst(ConstId::HelperNotStarted) + entry.File);
    }
    entry.HelperImage = link;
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
bool CollectHelper(clsThread& entry, OpenLibrary& library) {
  if (ProcessHasEnded(entry.hProcess)) {
    if (library.IsConnected()) {
      ImportHelperResult(library, entry);
    } else {
      // The row cannot be reached any more; the files go all the same.
      FailHelperResult(library, entry);
    }
    return true;
  }
  if (PastTimeLimit(entry)) {
    EndProcess(entry.hProcess);
    FailHelperResult(library, entry);
    return true;
  }
  return false;
}

// Marks a scheduler pass for as long as it lives.
class SchedulerPass {
 public:
  explicit SchedulerPass(bool& inPass) : inPass_(inPass) { inPass_ = true; }
  ~SchedulerPass() { inPass_ = false; }
  SchedulerPass(const SchedulerPass&) = delete;
  SchedulerPass& operator=(const SchedulerPass&) = delete;

 private:
  bool& inPass_;
};

// Stores the results collected by one pass in one transaction: one write to
// the disk for all of them, and one refresh of the queue counts. Until it is
// committed none of them counts; rows whose results a failed commit lost are
// put back to waiting and run again, as the rows of a run that crashed are
// when the library is next connected.
class ResultBatch {
 public:
  explicit ResultBatch(OpenLibrary& library) : library_(library), counts_(library) {
    if (library_.IsConnected() && !library_.Database()->InTransaction()) {
      try {
        library_.Database()->Begin();
        open_ = true;
      } catch (...) {
        // Busy: each result is stored on its own, as without a batch.
        ReportError(ConstId::ReportImportResultBatch);
      }
    }
  }
  ~ResultBatch() {
    if (open_) {
      Close();
    }
  }
  ResultBatch(const ResultBatch&) = delete;
  ResultBatch& operator=(const ResultBatch&) = delete;

  void Collected(std::int32_t queueId) { queueIds_.push_back(queueId); }

 private:
  void Close() {
    SqlDatabase& library = *library_.Database();
    try {
      library.Commit();
      return;
    } catch (...) {
      library.Rollback();
      ReportError(ConstId::ReportImportResultBatch);
    }
    for (const std::int32_t queueId : queueIds_) {
      QueueSetStatus(library, queueId, kQueueWaiting);
    }
    RefreshQueueCounts(library_);
  }

  OpenLibrary& library_;
  // Destroyed after the commit: the status bar counts what was committed.
  QueueCountsDeferral counts_;
  bool open_ = false;
  std::vector<std::int32_t> queueIds_;
};

}  // namespace

ProcessingScheduler::ProcessingScheduler(OpenLibrary& library) : library_(library) {}

ProcessingScheduler::~ProcessingScheduler() = default;

void ProcessingScheduler::Tick() {
  const SchedulerPass pass(inPass_);
  StartNextHelper();
  PollHelpers();
}

void ProcessingScheduler::StartNextHelper() {
  if (!library_.IsConnected() || AppState.ShuttingDown) {
    return;
  }
  if (library_.IsClosePending()) {
    DisconnectDatabase();
    return;
  }
  // One row a tick by default; the fast schedule one row for each place free
  // when the tick began (a row already in the library uses its try).
  const int tries = Settings.FastSchedule != 0 ? FreePlaces() : 1;
  for (int i = 0; i < tries && MayStartHelper(); ++i) {
    if (!StartOneHelper()) {
      return;
    }
  }
}

void ProcessingScheduler::PollHelpers() {
  CollectEndedProcesses();
  if (running_.empty()) {
    return;
  }
  {
    ResultBatch batch(library_);
    for (auto it = running_.begin(); it != running_.end();) {
      // The entry stays alive while it is collected, even if the list changes meanwhile.
      const std::shared_ptr<clsThread> entry = it->second;
      if (CollectHelper(*entry, library_)) {
        batch.Collected(entry->QueueId);
        it = running_.erase(it);
      } else {
        it = std::next(it);
      }
    }
  }
  if (!running_.empty()) {
    RefreshProcessingPanel();
    return;
  }
  AppState.Processing = false;
  RefreshProcessingPanel();
  if (library_.IsClosePending()) {
    DisconnectDatabase();
  } else if (library_.Counts().PendingCount == 0) {
    // The queue is done: the open browsers show what it brought.
    BroadcastToWindows(WindowRefresh::BrowserData);
    library_.NotifyFilesAdded();
  }
}

void ProcessingScheduler::EndAll() {
  for (auto& [queueId, entry] : running_) {
    EndProcess(entry->hProcess);
  }
  running_.clear();
  AppState.Processing = false;
}

bool ProcessingScheduler::MayStartHelper() const {
  return Settings.ProcessFiles != 0 && static_cast<std::int32_t>(running_.size()) < Settings.MaxThreads &&
         !AppState.HelperPath.isEmpty();
}

int ProcessingScheduler::FreePlaces() const {
  return std::max(0, Settings.MaxThreads - static_cast<int>(running_.size()));
}

// Takes one waiting row and starts Helper on it; false when no row was taken
// (none waits, or there is no run folder), so that no other start is tried on
// this tick.
bool ProcessingScheduler::StartOneHelper() {
  // Helper's files live in the run's private folder; without one nothing
  // starts and the rows wait.
  const RunFolder* run = CurrentRunFolder();
  if (run == nullptr) {
    return false;
  }
  auto entry = std::make_shared<clsThread>();
  try {
    SqlDatabase& library = *library_.Database();
    if (!QueueTakeNext(library, run->Id(), entry->File, entry->QueueId)) {
      return false;
    }
    if (FileRecordExists(library, entry->File)) {
      QueueDelete(library, entry->QueueId);
      RefreshQueueCounts(library_);
      return true;
    }
    LaunchHelper(*entry, *run);
    running_[entry->QueueId] = entry;
    AppState.Processing = true;
    if (Settings.FastSchedule != 0) {
      // The scheduler may be gone by the time the process ends.
      NotifyOnProcessEnd(entry->hProcess, [self = QPointer<ProcessingScheduler>(this)] {
        if (self) self->OnHelperEnded();
      });
    }
  } catch (...) {
    ReportError(ConstId::ReportStartNextHelper);
    // A row taken and not started fails where the user sees it and can retry
    // it; the files go, since no Helper will fill them.
    if (entry->QueueId != 0) {
      FailHelperResult(library_, *entry);
    }
    return false;
  }
  return true;
}

// Collects at once a Helper of the fast schedule that has ended and fills the
// places free; a pass of the scheduler already under way (a box it shows lets
// events run) leaves the work to the next tick.
void ProcessingScheduler::OnHelperEnded() {
  if (inPass_ || Settings.FastSchedule == 0) {
    return;
  }
  const SchedulerPass pass(inPass_);
  PollHelpers();
  StartNextHelper();
}
