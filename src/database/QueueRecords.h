#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

class SqlDatabase;

// Queue status codes.
inline constexpr int kQueueWaiting = 1;
inline constexpr int kQueueProcessing = 2;
inline constexpr int kQueueFailed = 3;

// Paths of a bulk queueing run committed together.
inline constexpr int kQueueBatchSize = 1000;

// Receives the percentage done (0, then rising to 100). Called with the
// batch transaction open: it may repaint a bar but must not run pending events.
using QueueProgress = std::function<void(int percent)>;

// Queues one file. A file already in the library is skipped (true) with
// ignoreDuplicates and refused otherwise; so is a file already queued.
bool QueueAddFile(SqlDatabase& db, const QString& path, int status, bool ignoreDuplicates);

// Queues many files, committing every kQueueBatchSize paths; pending window
// events run between batches, outside any transaction. The folder is looked up
// once per run of equal folders. On failure the open batch is rolled back and
// earlier batches stay.
// A path whose folder cannot be stored (GetPathId gives 0) is skipped and
// counted in skipped (when given); the others are queued.
bool QueueAddFiles(SqlDatabase& db, const QStringList& paths, int status, bool ignoreDuplicates,
                   const QueueProgress& progress = {}, int* skipped = nullptr);

// Takes a waiting row chosen at random and marks it as being processed by the
// run of Lumenstack named runId (the row's RunID): a
// random id between the lowest and highest waiting ones decides, so a row
// that follows a run of ids no longer waiting is that much likelier to come. Never
// waits for a lock another connection holds: false at once, for a later try.
// False when nothing waits, when not connected or on error; a library locked by
// another program gives false without a report.
bool QueueTakeNext(SqlDatabase& db, const QString& runId, QString& path, std::int32_t& queueId);

// Sets the row's status; the run that took it is forgotten.
bool QueueSetStatus(SqlDatabase& db, std::int32_t queueId, int status);
bool QueueDelete(SqlDatabase& db, std::int32_t queueId);

// Counts of waiting and of failed rows; rows being processed count in neither.
std::int32_t CountQueuePending(SqlDatabase& db);
std::int32_t CountQueueFailed(SqlDatabase& db);

// Whether the run of this id (empty for rows taken before runs were recorded)
// has ended, so that no one processes its rows any more.
using QueueRunEnded = std::function<bool(const QString& runId)>;

// Rows being processed (status 2) by runs that have ended wait again (status
// 1); rows of runs still alive are left as they are. The number of rows put
// back, or -1 on error.
std::int32_t QueueReleaseEndedRuns(SqlDatabase& db, const QueueRunEnded& runEnded);

// Failed rows wait again, or are removed.
bool QueueRetryFailed(SqlDatabase& db);
bool QueueClearFailed(SqlDatabase& db);
