/*
 * Formats the version text, letting the revision stand in for a build number of 0 or less.
 */
#include "shared/ProgramVersion.h"

QString FormatProgramVersion(int major, int minor, int build, int revision) {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build > 0 ? build : revision);
}

QString GetProgramVersion() {
  return FormatProgramVersion(LUMENSTACK_VERSION_MAJOR, LUMENSTACK_VERSION_MINOR, LUMENSTACK_VERSION_BUILD,
                              LUMENSTACK_VERSION_REVISION);
}
