/*
 * Collects a file's size and times, turning each moment into local time before it becomes an OLE
 * date. The file is opened first, so one that cannot be read fails before times is touched, and
 * errors end here as false.
 */
#include "helper/FileInfo.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "helper/HelperState.h"
#include "shared/Exceptions.h"
#include "shared/OleDate.h"

namespace {

double LocalOleDate(const QDateTime& moment) { return moment.isValid() ? ToOleDate(moment.toLocalTime()) : 0.0; }

QDateTime CreationTime(const QFileInfo& info) {
  const QDateTime birth = info.birthTime();
  if (birth.isValid()) {
    return birth;
  }
  const QDateTime written = info.lastModified();
  const QDateTime changed = info.metadataChangeTime();
  // With one time invalid the other is used; with both invalid the result is invalid too, and
  // LocalOleDate makes it 0.0.
  if (!written.isValid() || !changed.isValid()) {
    return written.isValid() ? written : changed;
  }
  return std::min(written, changed);
}

}  // namespace

bool GetFileInfo(const QString& path, FileTimes& times) {
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      RaiseException(QStringLiteral("Problem accessing file."));
    }
    const QFileInfo info(path);
    times.Size = file.size();
    times.Created = LocalOleDate(CreationTime(info));
    times.LastWrite = LocalOleDate(info.lastModified());
    return true;
  } catch (...) {
    DebugReportError(QStringLiteral("GetFileInfo"));
    return false;
  }
}
