/*
 * Resolves numbered folder kinds through QStandardPaths and takes the temporary folder from the
 * environment; both results pass through the same trimming of trailing separators.
 */
#include "platform/SpecialFolders.h"

#include <optional>

#include <QDir>
#include <QStandardPaths>

namespace {

std::optional<QStandardPaths::StandardLocation> LocationOfKind(int kind) {
  switch (kind) {
    case 1:
    case 4:
      return QStandardPaths::DocumentsLocation;
    case 2:
      return QStandardPaths::GenericDataLocation;
    case 3:
      return QStandardPaths::AppDataLocation;
    case 5:
      return QStandardPaths::DesktopLocation;
    default:
      return std::nullopt;
  }
}

QString WithoutTrailingSeparator(QString path) {
  // Stops at one character so that the root "/" survives, while "/tmp//" becomes "/tmp".
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
    path.chop(1);
  }
  return path;
}

}  // namespace

QString SpecialFolderPath(int kind) {
  const std::optional<QStandardPaths::StandardLocation> location = LocationOfKind(kind);
  // writableLocation needs a real location, so an unknown kind such as 6 ends here with an empty
  // path.
  if (!location) {
    return {};
  }
  return WithoutTrailingSeparator(QStandardPaths::writableLocation(*location));
}

QString TemporaryFolder() {
  const QString fromEnvironment = qEnvironmentVariable("TMPDIR");
  return WithoutTrailingSeparator(fromEnvironment.isEmpty() ? QStringLiteral("/tmp") : fromEnvironment);
}
