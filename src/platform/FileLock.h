#pragma once

#include <QString>

// An exclusive advisory lock (flock) on a lock file, held for the object's
// lifetime. Programs that take the lock on the same file before changing
// something wait for each other; the lock file itself stays empty. It is made
// readable and writable by its owner only, and a link in its place is not
// followed.
class FileLock {
 public:
  // Waits until the lock is held, or fails (IsHeld() false) when the lock file
  // cannot be opened.
  explicit FileLock(const QString& lockPath);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool IsHeld() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};
