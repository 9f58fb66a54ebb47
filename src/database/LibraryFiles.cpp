/*
 * Creates, checks, copies, replaces and deletes library files on disk. Copying and replacing both
 * end in a rename followed by a sync of the folder, since the new name is an entry of the folder
 * and syncing the file's data does not cover it.
 */
#include "database/LibraryFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

namespace {

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

void CreateEmptyLibraryFile(const QString& path) {
  // O_EXCL makes the existence test and the creation one step, and the mode applies from the first
  // moment.
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    // Saved at once, because the calls that build the message may overwrite errno.
    const int error = errno;
    RaiseError(error == EEXIST ? kSqlErrDatabaseExists : kSqlErrEngineBase + SQLITE_CANTOPEN,
               QStringLiteral("Database"), QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(": ") + path);
  }
  ::close(descriptor);
}

bool MayBeEncryptedLibrary(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const qint64 size = file.size();
  // An encrypted file begins with its random salt where an unencrypted one
  // has this fixed text.
  static const QByteArray kPlainHeader("SQLite format 3", 16);
  // The 16 bytes are 15 characters and the closing zero. The minimum size rules out an empty file,
  // whose size 0 would pass the modulo test.
  return size >= kSqlPageSize && size % kSqlPageSize == 0 && file.read(kPlainHeader.size()) != kPlainHeader;
}

bool RemoveLibraryFile(const QString& path) {
  QFile::remove(path);
  RemoveLibraryCompanions(path);
  // A file that was already absent counts as success.
  return !QFileInfo::exists(path);
}

void RemoveLibraryCompanions(const QString& path) {
  for (const char* suffix : kCompanionSuffixes) {
    QFile::remove(path + QLatin1String(suffix));
  }
}

QString CompactionCopyPath(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // The dot is sought in the file name only, so one in a folder name cuts nothing. For
  // "/data/Library.mdb" the last 4 of 17 characters go.
  const QString stem = dot < 0 ? path : path.left(path.size() - (name.size() - dot));
  return stem + QStringLiteral(".temp.mdb");
}

bool CopyFileDurably(const QString& source, const QString& destination) {
  QFile input(source);
  if (!input.open(QIODevice::ReadOnly)) {
    return false;
  }
  // QSaveFile writes beside the destination, flushes the data to the disk and
  // only then renames it into place.
  QSaveFile output(destination);
  // Permissions are narrowed before any data is written.
  if (!output.open(QIODevice::WriteOnly) || !output.setPermissions(kOwnerOnly)) {
    return false;
  }
  constexpr qint64 kChunk = 1 << 20;
  while (!input.atEnd()) {
    const QByteArray chunk = input.read(kChunk);
    // An empty chunk before the end means a read error; without this test the loop could run
    // forever.
    if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
      output.cancelWriting();
      return false;
    }
  }
  return output.commit() && SyncFolderOf(destination);
}

bool ReplaceFileDurably(const QString& source, const QString& destination) {
  // The rename needs both paths on one file system. False can also mean that only the sync failed,
  // with the destination already replaced.
  return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) == 0 &&
         SyncFolderOf(destination);
}

bool SyncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) {
    return false;
  }
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}
