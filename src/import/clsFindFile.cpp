#include "import/clsFindFile.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <QFile>

#include "platform/Dialogs.h"
#include "shared/PathParts.h"

namespace {

constexpr char kCancelSearchQuestion[] = "Cancel the current search?";
constexpr char kNotFoundSuffix[] = " could not be found!";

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
      attributes_ = AttributesOf(*entry);
      return QFile::decodeName(entry->d_name);
    }
  }
  return QString();
}

std::uint32_t clsFindFile::AttributesOf(const dirent& entry) const {
  std::uint32_t attributes = 0;
  if (entry.d_name[0] == '.') {
    attributes |= kHidden;
  }
  unsigned char type = entry.d_type;
  if (type == DT_LNK || type == DT_UNKNOWN) {
    if (type == DT_LNK) {
      attributes |= kReparsePoint;
    }
    // The kind of what a link points to, or of an entry the listing did not type.
    struct stat target {};
    const QByteArray path = QFile::encodeName(folder_) + entry.d_name;
    if (::stat(path.constData(), &target) == 0 && S_ISDIR(target.st_mode)) {
      type = DT_DIR;
    }
  }
  if (type == DT_DIR) {
    attributes |= kDirectory;
  }
  return attributes == 0 ? kNormal : attributes;
}
