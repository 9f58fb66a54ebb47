/*
 * Wraps Qt and POSIX file operations for temporary files, existence tests, renaming, folder
 * creation and whole-file reads. DeleteFileIfExists and RenameFile go through FileExists, so both
 * refuse folders and hidden files. Both byte reads raise through RaiseException, and ReadFileText
 * builds on the unbounded one.
 */
#include "shared/FileUtilities.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shared/Exceptions.h"
#include "shared/PathParts.h"

QString GetTempFolder() {
  QString folder = QDir::tempPath();
  if (!QFileInfo(folder).isDir()) {
    return QString();
  }
  // MakeTempFile appends the name directly to this text, so the separator has to be there.
  AddTrailingBackslash(folder);
  return folder;
}

QString MakeTempFile() { return MakeTempFile(GetTempFolder()); }

QString MakeTempFile(const QString& folder) {
  if (folder.isEmpty()) {
    return QString();
  }
  // mkstemp creates the file with mode 0600 and fails rather than reuse a name.
  std::string pattern = QFile::encodeName(folder + QStringLiteral("LSXXXXXX")).toStdString();
  // mkstemp overwrites the six X characters in pattern with the name it chose and returns an open
  // descriptor; only the name is kept.
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) {
    return QString();
  }
  ::close(descriptor);
  return QFile::decodeName(QByteArray::fromStdString(pattern));
}

bool FileExists(const QString& path) {
  if (path.isEmpty()) {
    return false;
  }
  const QFileInfo info(path);
  return info.isFile() && !info.isHidden();
}

bool DeleteFileIfExists(const QString& path) { return FileExists(path) && QFile::remove(path); }

bool RenameFile(const QString& oldPath, const QString& newPath) {
  return FileExists(oldPath) && !newPath.isEmpty() && QFile::rename(oldPath, newPath);
}

bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

bool CreateFolderPath(const QString& path) {
  const QString folder = FolderPart(path);
  if (folder.isEmpty()) {
    return true;
  }
  QStringList missing;
  // Climbs to the nearest existing ancestor; prepending puts the outermost folder first, as mkdir
  // makes one level at a time. With only /a present, "/a/b/c/d.jpg" yields /a/b, then /a/b/c.
  for (QString above = QDir(folder).absolutePath(); !QFileInfo::exists(above); above = QFileInfo(above).path()) {
    missing.prepend(above);
  }
  constexpr QFileDevice::Permissions kOwnerOnly =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  for (const QString& each : missing) {
    // Another program may make the same folder meanwhile.
    if (!QDir().mkdir(each, kOwnerOnly) && !QFileInfo(each).isDir()) {
      return false;
    }
  }
  // An existing plain file of that name also ends the climb, so the result is checked once more.
  return QFileInfo(folder).isDir();
}

QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    RaiseException(QStringLiteral("Cannot read file: ") + path);
  }
  QByteArray bytes = file.readAll();
  // readAll returns the bytes it got even when it stops on an error, so only error() reveals a
  // partial read.
  if (file.error() != QFileDevice::NoError) {
    RaiseException(QStringLiteral("Cannot read file: ") + path);
  }
  return bytes;
}

QByteArray ReadFileBytes(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    RaiseException(QStringLiteral("Cannot read file: ") + path);
  }
  // One byte more than allowed tells a file that is too large.
  QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    RaiseException(QStringLiteral("Cannot read file: ") + path);
  }
  if (bytes.size() > maxBytes) {
    RaiseException(QStringLiteral("File too large: ") + path);
  }
  return bytes;
}

QString ReadFileText(const QString& path) { return QString::fromUtf8(ReadFileBytes(path)); }
