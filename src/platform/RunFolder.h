#pragma once

#include <memory>

#include <QString>

// The private temporary folder of one run of Lumenstack. Every run makes its
// own folder, readable, writable and searchable by its owner only, below a
// per-user parent in the temporary folder:
//
//   <temporary folder>/lumenstack-<user id>/        parent, owner-only
//   <temporary folder>/lumenstack-<user id>/.lock   taken while runs are made or swept
//   <temporary folder>/lumenstack-<user id>/run-XXXXXX/          one run
//   <temporary folder>/lumenstack-<user id>/run-XXXXXX/run.lock locked for the run's life
//
// The run holds an exclusive lock (flock) on its run.lock for as long as it
// lives. The system drops that lock when the process ends in any way, a kill
// included, so a run is known to be gone when its lock can be taken or its
// folder no longer exists. The run's id is its folder's full path.
class RunFolder {
 public:
  // Makes a new run folder below the parent in tempFolder (which ends in "/")
  // and takes its lock; null when the parent is not a private folder of this
  // user or anything fails.
  static std::unique_ptr<RunFolder> Create(const QString& tempFolder);
  // Lets the lock go and removes the folder with everything in it.
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // The folder, ending in "/".
  QString Path() const { return path_ + QLatin1Char('/'); }
  // The run's id, as recorded with the work it takes.
  QString Id() const { return path_; }

 private:
  RunFolder(QString path, int lockDescriptor);
  QString path_;
  int lockDescriptor_ = -1;
};

// True when the run of this id has ended: its lock can be taken, or its folder
// or lock file is gone. A run that still holds its lock is alive.
bool RunHasEnded(const QString& runId);

// Removes the folders of ended runs below the parent in tempFolder; the number
// removed. Links in them are removed, never followed.
int RemoveEndedRunFolders(const QString& tempFolder);

// The run folder of this process, made in the temporary folder on first use
// and made anew when it has gone (a new run id then); null while it cannot be
// made. Removed when the process ends normally.
RunFolder* CurrentRunFolder();
