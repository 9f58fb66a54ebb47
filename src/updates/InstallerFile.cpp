/*
 * Keeps one descriptor open from the file's creation to Seal or Discard, so that writing, hashing
 * and changing permissions all reach the same file whatever its path names. The digest has to be
 * taken before Seal, which closes the file.
 */
#include "updates/InstallerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QCryptographicHash>

namespace {

// The folder's name in the temporary folder; mkdtemp fills in the X's.
const char* const kFolderPattern = "LSUpdate-XXXXXX";

}  // namespace

InstallerFile::~InstallerFile() { Close(); }

bool InstallerFile::Create(const QString& tempFolder, const QString& fileName) {
  if (tempFolder.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) return false;
  // A writable copy, since mkdtemp puts the final name into the text it is given.
  std::string pattern = QFile::encodeName(tempFolder + QLatin1String(kFolderPattern)).toStdString();
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  folder_ = QFile::decodeName(pattern.c_str());
  path_ = folder_ + QLatin1Char('/') + fileName;
  descriptor_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       S_IRUSR | S_IWUSR);
  if (descriptor_ < 0 ||
      !file_.open(descriptor_, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
    Discard();
    return false;
  }
  return true;
}

QFileDevice& InstallerFile::Device() { return file_; }

QString InstallerFile::Path() const { return path_; }

QByteArray InstallerFile::Sha256() {
  // The download leaves the position at the end of the file, so hashing has to go back first.
  if (!file_.isOpen() || !file_.seek(0)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file_)) return {};
  return hash.result();
}

bool InstallerFile::Seal() {
  if (descriptor_ < 0 || ::fchmod(descriptor_, S_IRUSR | S_IXUSR) != 0) return false;
  Close();
  return true;
}

// The file goes before its folder, because rmdir removes only an empty one. Clearing both paths
// makes a second call harmless.
void InstallerFile::Discard() {
  Close();
  if (!path_.isEmpty()) ::unlink(QFile::encodeName(path_).constData());
  if (!folder_.isEmpty()) ::rmdir(QFile::encodeName(folder_).constData());
  path_.clear();
  folder_.clear();
}

void InstallerFile::Close() {
  file_.close();
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}
