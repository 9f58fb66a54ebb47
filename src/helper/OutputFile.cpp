#include "helper/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace {

constexpr mode_t kOwnerOnly = 0600;

// Opens file on a new file at path; false when anything is already there.
bool CreateExclusively(QFile& file, const QString& path) {
  const int descriptor =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
  if (descriptor < 0) {
    return false;
  }
  if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    return false;
  }
  return true;
}

// Closes the file; false when buffered data could not be written or the close failed.
bool CloseCleanly(QFile& file) {
  if (!file.flush()) {
    return false;
  }
  file.close();
  return file.error() == QFileDevice::NoError;
}

}  // namespace

bool WriteNewPrivateFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QFile file;
  if (!CreateExclusively(file, path)) {
    return false;
  }
  const bool written = write(file) && CloseCleanly(file);
  if (!written) {
    file.close();
    QFile::remove(path);
  }
  return written;
}
