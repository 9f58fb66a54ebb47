#include "database/QueueRecords.h"

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QRandomGenerator>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileLookup.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"
#include "shared/PathParts.h"

namespace {

const QString kInsertQueueRow = QStringLiteral("INSERT INTO Queue (File, PathID, Status) VALUES (?, ?, ?)");

void InsertQueueRow(SqlDatabase& library, const QString& name, std::int32_t pathId, int status) {
  SqlStatement insert = library.PrepareCached(kInsertQueueRow);
  insert.BindText(1, name);
  insert.BindInt(2, pathId);
  insert.BindInt(3, status);
  insert.Step();
}

// Inside a handler: whether the error is the duplicate key of a unique index.
bool IsDuplicateKey() { return CurrentError().Number == kSqlErrDuplicateKey; }

std::int32_t CountQueueRows(SqlDatabase& library, int status) {
  // Kept per status by the queue's triggers: no scan of the queue.
  SqlStatement count = library.PrepareCached(QStringLiteral("SELECT Total FROM QueueCounts WHERE Status = ?"));
  count.BindInt(1, status);
  const std::int32_t total = count.Step() ? count.ColumnInt(0) : 0;
  count.Reset();
  return total;
}

// The lowest or highest id of a waiting row; none when nothing waits.
std::optional<std::int32_t> EndWaitingId(SqlDatabase& library, bool highest) {
  SqlStatement end =
      library.PrepareCached(highest ? QStringLiteral("SELECT ID FROM Queue WHERE Status = ? ORDER BY ID DESC LIMIT 1")
                                    : QStringLiteral("SELECT ID FROM Queue WHERE Status = ? ORDER BY ID LIMIT 1"));
  end.BindInt(1, kQueueWaiting);
  std::optional<std::int32_t> id;
  if (end.Step()) {
    id = end.ColumnInt(0);
  }
  end.Reset();
  return id;
}

// The percentage of the bar after i of count paths, reported when it grew.
class ProgressSteps {
 public:
  ProgressSteps(const QueueProgress& progress, qsizetype count) : progress_(progress), count_(count) {
    if (progress_) {
      progress_(0);
    }
  }
  void Done(qsizetype i) {
    const int percent = static_cast<int>(i * 100 / count_);
    if (progress_ && percent > shown_) {
      shown_ = percent;
      progress_(percent);
    }
  }

 private:
  const QueueProgress& progress_;
  qsizetype count_;
  int shown_ = 0;
};

}  // namespace

bool QueueAddFile(SqlDatabase& library, const QString& path, int status, bool ignoreDuplicates) {
  try {
    if (FileRecordExists(library, path)) {
      if (ignoreDuplicates) {
        return true;
      }
      RaiseException(GetConst(ConstId::FileAlreadyInLibrary) + path);
    }
    InsertQueueRow(library, FileNamePart(path), GetPathId(library, FolderPart(path, true), true), status);
    return true;
  } catch (...) {
    // A file queued already is caught by IX_File_PathID.
    if (ignoreDuplicates && IsDuplicateKey()) {
      return true;
    }
    ReportError(ConstId::ReportQueueAddFile);
    return false;
  }
}

bool QueueAddFiles(SqlDatabase& library, const QStringList& paths, int status, bool ignoreDuplicates,
                   const QueueProgress& progress, int* skipped) {
  if (skipped != nullptr) {
    *skipped = 0;
  }
  try {
    library.Begin();
    ProgressSteps steps(progress, paths.size());
    QString folder;
    std::int32_t pathId = 0;
    for (qsizetype i = 1; i <= paths.size(); ++i) {
      const QString& path = paths[i - 1];
      const QString name = FileNamePart(path);
      // A file in the library has its folder there already, so looking the
      // folder up with the add flag first adds nothing for a skipped file.
      if (const QString pathFolder = FolderPart(path, true); i == 1 || pathFolder != folder) {
        folder = pathFolder;
        pathId = GetPathId(library, folder, true);
      }
      if (pathId == 0) {
        // A folder that cannot be stored (too long for the library) costs its
        // own files only.
        if (skipped != nullptr) {
          ++*skipped;
        }
      } else if (FileStoredIn(library, name, pathId)) {
        if (!ignoreDuplicates) {
          RaiseException(GetConst(ConstId::BatchFileAlreadyInLibrary) + path);
        }
      } else {
        try {
          InsertQueueRow(library, name, pathId, status);
        } catch (...) {
          if (!ignoreDuplicates || !IsDuplicateKey()) {
            throw;
          }
        }
      }
      if (i % kQueueBatchSize == 0) {
        library.Commit();
        QCoreApplication::processEvents();
        library.Begin();
      }
      steps.Done(i);
    }
    library.Commit();
    return true;
  } catch (...) {
    library.Rollback();
    ReportError(ConstId::ReportQueueAddFiles);
    return false;
  }
}

bool QueueTakeNext(SqlDatabase& library, const QString& runId, QString& path, std::int32_t& queueId) {
  if (!library.IsOpen()) {
    return false;
  }
  try {
    // Runs on every tick of the window thread's timer: another program
    // holding the library means "not now", never a wait.
    const SqlNoWaitScope noWait(library);
    library.Begin();
    // Chosen at random among the waiting rows, not by age: a random id between
    // the lowest and highest waiting ones, then the first waiting row from it
    // on. Three index seeks, however long the queue.
    const std::optional<std::int32_t> lowest = EndWaitingId(library, false);
    const std::optional<std::int32_t> highest = EndWaitingId(library, true);
    if (!lowest || !highest) {
      library.Rollback();
      return false;
    }
    const std::int32_t from = QRandomGenerator::global()->bounded(*lowest, *highest + 1);
    SqlStatement pick = library.PrepareCached(QStringLiteral(
        "SELECT Queue.ID, Paths.Folder, Queue.File FROM Queue INNER JOIN Paths ON Queue.PathID = Paths.ID "
        "WHERE Queue.Status = ? AND Queue.ID >= ? ORDER BY Queue.ID LIMIT 1"));
    pick.BindInt(1, kQueueWaiting);
    pick.BindInt(2, from);
    if (!pick.Step()) {
      library.Rollback();
      return false;
    }
    const std::int32_t id = pick.ColumnInt(0);
    const QString file = pick.ColumnText(1) + pick.ColumnText(2);
    pick.Reset();
    SqlStatement take = library.PrepareCached(QStringLiteral("UPDATE Queue SET Status = ?, RunID = ? WHERE ID = ?"));
    take.BindInt(1, kQueueProcessing);
    take.BindText(2, runId);
    take.BindInt(3, id);
    take.Step();
    library.Commit();
    path = file;
    queueId = id;
    return true;
  } catch (...) {
    library.Rollback();
    // Another program holding the library is no fault: the next tick retries.
    if (CurrentError().Number != kSqlErrLocked) {
      ReportError(ConstId::ReportQueueTakeNext);
    }
    return false;
  }
}

bool QueueSetStatus(SqlDatabase& library, std::int32_t queueId, int status) {
  try {
    SqlStatement update =
        library.PrepareCached(QStringLiteral("UPDATE Queue SET Status = ?, RunID = NULL WHERE ID = ?"));
    update.BindInt(1, status);
    update.BindInt(2, queueId);
    update.Step();
    if (library.Changes() == 0) {
      RaiseException(GetConst(ConstId::QueueEntryMissing));
    }
    return true;
  } catch (...) {
    ReportError(ConstId::ReportQueueSetStatus);
    return false;
  }
}

bool QueueDelete(SqlDatabase& library, std::int32_t queueId) {
  try {
    library.Execute(QStringLiteral("DELETE FROM Queue WHERE ID = ") + QString::number(queueId));
    return true;
  } catch (...) {
    ReportError(ConstId::ReportQueueDelete);
    return false;
  }
}

std::int32_t CountQueuePending(SqlDatabase& library) {
  try {
    return CountQueueRows(library, kQueueWaiting);
  } catch (...) {
    ReportError(ConstId::ReportCountQueuePending);
    return 0;
  }
}

std::int32_t CountQueueFailed(SqlDatabase& library) {
  try {
    return CountQueueRows(library, kQueueFailed);
  } catch (...) {
    ReportError(ConstId::ReportCountQueueFailed);
    return 0;
  }
}

std::int32_t QueueReleaseEndedRuns(SqlDatabase& library, const QueueRunEnded& runEnded) {
  try {
    // The runs of rows being processed; none stands for rows of no recorded run.
    std::vector<std::optional<QString>> ended;
    {
      SqlStatement runs = library.Prepare(QStringLiteral("SELECT DISTINCT RunID FROM Queue WHERE Status = ") +
                                          QString::number(kQueueProcessing));
      while (runs.Step()) {
        const std::optional<QString> runId = runs.IsNull(0) ? std::nullopt : std::optional(runs.ColumnText(0));
        if (runEnded(runId.value_or(QString()))) {
          ended.push_back(runId);
        }
      }
    }
    std::int32_t released = 0;
    library.Begin();
    SqlStatement release =
        library.Prepare(QStringLiteral("UPDATE Queue SET Status = ") + QString::number(kQueueWaiting) +
                        QStringLiteral(", RunID = NULL WHERE Status = ") + QString::number(kQueueProcessing) +
                        QStringLiteral(" AND RunID IS ?"));
    for (const std::optional<QString>& runId : ended) {
      if (runId) {
        release.BindText(1, *runId);
      } else {
        release.BindNull(1);
      }
      release.Step();
      release.Reset();
      released += library.Changes();
    }
    library.Commit();
    return released;
  } catch (...) {
    library.Rollback();
    ReportError(ConstId::ReportQueueReleaseEndedRuns);
    return -1;
  }
}

bool QueueRetryFailed(SqlDatabase& library) {
  try {
    library.Execute(QStringLiteral("UPDATE Queue SET Status = ") + QString::number(kQueueWaiting) +
                    QStringLiteral(" WHERE Status = ") + QString::number(kQueueFailed));
    return true;
  } catch (...) {
    ReportError(ConstId::ReportQueueRetryFailed);
    return false;
  }
}

bool QueueClearFailed(SqlDatabase& library) {
  try {
    library.Execute(QStringLiteral("DELETE FROM Queue WHERE Status = ") + QString::number(kQueueFailed));
    return true;
  } catch (...) {
    ReportError(ConstId::ReportQueueClearFailed);
    return false;
  }
}
