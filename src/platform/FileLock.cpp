/*
 * Holds an exclusive flock from construction to destruction, storing the descriptor only once the
 * lock is granted.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

FileLock::FileLock(const QString& lockPath) {
  const int descriptor =
      ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    return;
  }
  int result = 0;
  do {
    // Waits while another descriptor holds the lock; a signal can interrupt the wait, which then
    // starts again.
    result = ::flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

FileLock::~FileLock() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);  // closing the last descriptor releases the lock
  }
}
