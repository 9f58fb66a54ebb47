#include "core/ErrorLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "shared/FileUtilities.h"

namespace {

const char* const kLogName = "Lumenstack/Lumenstack.log";

// The state folder of the XDG base directories; a relative path is not valid
// there and counts as unset.
QString StateFolder() {
  const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
  if (QDir::isAbsolutePath(configured)) {
    return configured;
  }
  return QDir::homePath() + QStringLiteral("/.local/state");
}

QString OnOneLine(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\t]"));
  return QString(text).replace(breaks, QStringLiteral(" "));
}

// The full log becomes the ".1" file, replacing an older one.
void RotateWhenFull(const QString& path) {
  if (QFileInfo(path).size() > kErrorLogLimit) {
    std::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".1")).constData());
  }
}

bool AppendLine(const QString& path, const QString& line) {
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    return false;
  }
  // One write, so that lines of two running programs do not interleave.
  const QByteArray bytes = line.toUtf8() + '\n';
  const bool written = ::write(descriptor, bytes.constData(), bytes.size()) == bytes.size();
  ::close(descriptor);
  return written;
}

}  // namespace

QString ErrorLogPath() { return StateFolder() + QLatin1Char('/') + QLatin1String(kLogName); }

QString ErrorLogLine(const QDateTime& when, int reportNumber, const ErrorRecord& error) {
  return QStringList{when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::number(reportNumber),
                     QString::number(error.Number), OnOneLine(error.Source), OnOneLine(error.Description)}
      .join(QLatin1Char('\t'));
}

bool AppendErrorLog(int reportNumber, const ErrorRecord& error) {
  const QString path = ErrorLogPath();
  if (!CreateFolderPath(path)) {
    return false;
  }
  RotateWhenFull(path);
  return AppendLine(path, ErrorLogLine(QDateTime::currentDateTime(), reportNumber, error));
}
