/*
 * Lists a folder through opendir and readdir and hands out matching names one at a time. Find
 * splits the pattern, opens the folder and returns the first match; FindNext continues from the
 * same handle. Both rely on ReadMatching, which records the attributes of the entry it returns and
 * closes the handle at the end, so an open handle means that more may follow.
 */
#include "import/clsFindFile.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <QFile>

#include "platform/Dialogs.h"
#include "shared/PathParts.h"

namespace {

constexpr char kCancelSearchQuestion[] = "Cancel the current search?";
constexpr char kNotFoundSuffix[] = " could not be found!";

// "*.*" is caught here because fnmatch would insist on a dot and pass over a name such as
// "README".
bool MatchesEverything(const QByteArray& pattern) { return pattern == "*.*" || pattern == "*"; }

}  // namespace

clsFindFile::~clsFindFile() { Close(); }

QString clsFindFile::Find(const QString& pattern, bool showError) {
  if (IsOpen()) {
    if (showError && CurrentDialogs().ShowMessage(MessageIcon::None, QString(), QLatin1String(kCancelSearchQuestion),
                                                  MessageButtons::YesNo) != MessageAnswer::Yes) {
      return QString();
    }
    Close();
  }
  folder_ = FolderPart(pattern, true);
  namePattern_ = QFile::encodeName(FileNamePart(pattern));
  if (!folder_.isEmpty() && !namePattern_.isEmpty()) {
    handle_ = ::opendir(QFile::encodeName(folder_).constData());
  }
  // If the folder could not be opened the handle is still null, and this gives empty just as for
  // no match.
  const QString first = ReadMatching();
  if (first.isEmpty() && showError) {
    CurrentDialogs().ShowMessage(MessageIcon::Warning, QString(), pattern + QLatin1String(kNotFoundSuffix),
                                 MessageButtons::Ok);
  }
  return first;
}

QString clsFindFile::FindNext() { return IsOpen() ? ReadMatching() : QString(); }

void clsFindFile::Close() {
  if (handle_ != nullptr) {
    ::closedir(handle_);
    handle_ = nullptr;
  }
  attributes_ = 0;
}

QString clsFindFile::ReadMatching() {
  while (IsOpen()) {
    const dirent* entry = ::readdir(handle_);
    if (entry == nullptr) {
      Close();
      break;
    }
    if (MatchesEverything(namePattern_) || ::fnmatch(namePattern_.constData(), entry->d_name, FNM_CASEFOLD) == 0) {
      attributes_ = AttributesOf(QFile::encodeName(folder_), entry->d_name, entry->d_type);
      // The name is copied out here, since the next readdir may overwrite the entry.
      return QFile::decodeName(entry->d_name);
    }
  }
  return QString();
}

std::uint32_t clsFindFile::AttributesOf(const QByteArray& folder, const char* name, unsigned char type) {
  std::uint32_t attributes = name[0] == '.' ? kHidden : 0;
  const QByteArray path = folder + name;
  struct stat status {};
  if (type == DT_UNKNOWN && ::lstat(path.constData(), &status) == 0) {
    type = IFTODT(status.st_mode);
  }
  if (type == DT_LNK) {
    // A link is marked as one, and as a folder when it points to one.
    attributes |= kReparsePoint;
    // stat follows the link, where lstat above does not; a broken link fails here and keeps only
    // the reparse-point bit.
    if (::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
      type = DT_DIR;
    }
  }
  if (type == DT_DIR) {
    attributes |= kDirectory;
  }
  // A folder named ".git" gives 0x2 | 0x10 = 0x12; a plain visible file has no bit set and gives
  // 0x80.
  return attributes == 0 ? kNormal : attributes;
}
