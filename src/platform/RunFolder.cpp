#include "platform/RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>

#include "platform/FileLock.h"

namespace {

constexpr mode_t kOwnerOnlyFolder = 0700;
const char* const kRunPrefix = "run-";
const char* const kRunLockName = "/run.lock";

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// A folder (never a link) of this user that no one else may enter or change.
bool IsPrivateFolder(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0;
}

// The per-user parent of the run folders, made when missing; empty when it is
// not a private folder of this user (someone else made it, or it is a link).
QString ParentFolder(const QString& tempFolder) {
  if (!tempFolder.endsWith(QLatin1Char('/'))) {
    return {};
  }
  const QString parent = tempFolder + QStringLiteral("lumenstack-") + QString::number(::geteuid());
  const QByteArray encoded = Encoded(parent);
  if (::mkdir(encoded.constData(), kOwnerOnlyFolder) != 0 && errno != EEXIST) {
    return {};
  }
  return IsPrivateFolder(encoded) ? parent : QString();
}

// Opens a run's lock file without creating it or following a link; -1 when
// there is none.
int OpenRunLock(const QString& runId) {
  return ::open(Encoded(runId + QLatin1String(kRunLockName)).constData(),
                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool TryLock(int descriptor, int operation) {
  int result = 0;
  do {
    result = ::flock(descriptor, operation | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// The run folders below the parent: folders of this user named run-*.
QStringList RunFolders(const QString& parent) {
  QStringList folders;
  const QStringList names = QDir(parent).entryList({QLatin1String(kRunPrefix) + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QString folder = parent + QLatin1Char('/') + name;
    if (IsPrivateFolder(Encoded(folder))) {
      folders << folder;
    }
  }
  return folders;
}

}  // namespace

RunFolder::RunFolder(QString path, int lockDescriptor) : path_(std::move(path)), lockDescriptor_(lockDescriptor) {}

std::unique_ptr<RunFolder> RunFolder::Create(const QString& tempFolder) {
  const QString parent = ParentFolder(tempFolder);
  if (parent.isEmpty()) {
    return nullptr;
  }
  // Held while the folder and its lock come into being, so that a sweep never
  // takes a folder whose lock is not yet held for one that has ended.
  const FileLock making(parent + QStringLiteral("/.lock"));
  if (!making.IsHeld()) {
    return nullptr;
  }
  std::string pattern =
      Encoded(parent + QLatin1Char('/') + QLatin1String(kRunPrefix) + QStringLiteral("XXXXXX")).toStdString();
  if (::mkdtemp(pattern.data()) == nullptr) {
    return nullptr;
  }
  const QString path = QFile::decodeName(QByteArray::fromStdString(pattern));
  const int descriptor = ::open(Encoded(path + QLatin1String(kRunLockName)).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0 || !TryLock(descriptor, LOCK_EX)) {
    if (descriptor >= 0) {
      ::close(descriptor);
    }
    QDir(path).removeRecursively();
    return nullptr;
  }
  return std::unique_ptr<RunFolder>(new RunFolder(path, descriptor));
}

RunFolder::~RunFolder() {
  QDir(path_).removeRecursively();
  ::close(lockDescriptor_);
}

bool RunHasEnded(const QString& runId) {
  const int descriptor = OpenRunLock(runId);
  if (descriptor < 0) {
    return true;
  }
  const bool ended = TryLock(descriptor, LOCK_SH);
  ::close(descriptor);
  return ended;
}

int RemoveEndedRunFolders(const QString& tempFolder) {
  const QString parent = ParentFolder(tempFolder);
  if (parent.isEmpty()) {
    return 0;
  }
  const FileLock sweeping(parent + QStringLiteral("/.lock"));
  if (!sweeping.IsHeld()) {
    return 0;
  }
  int removed = 0;
  for (const QString& folder : RunFolders(parent)) {
    const int descriptor = OpenRunLock(folder);
    // Held while the folder goes: no one takes an ended run's lock meanwhile.
    const bool ended = descriptor < 0 || TryLock(descriptor, LOCK_EX);
    if (ended && QDir(folder).removeRecursively()) {
      ++removed;
    }
    if (descriptor >= 0) {
      ::close(descriptor);
    }
  }
  return removed;
}

RunFolder* CurrentRunFolder() {
  static std::unique_ptr<RunFolder> run;
  // A folder taken away meanwhile (by a cleaner of old temporary files, say)
  // is made anew.
  if (run && !IsPrivateFolder(Encoded(run->Id()))) {
    run.reset();
  }
  if (!run) {
    QString folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/'))) {
      folder += QLatin1Char('/');
    }
    run = RunFolder::Create(folder);
  }
  return run.get();
}
