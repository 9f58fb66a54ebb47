/*
 * Builds the user agent from the program's constants and the detected system.
 */
#include "updates/UserAgent.h"

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/ProgramVersion.h"
#include "updates/clsOSInfo.h"

QString BuildUserAgent() {
  const clsOSInfo& system = clsOSInfo::Instance();
  // The first call fills %1 to %3 together; each later one fills the lowest marker left, so their
  // order matters.
  return QStringLiteral("%1/%2 (%3; %4-bit; Build %5)")
      .arg(GetConst(ConstId::ProgramName), GetProgramVersion(), system.OSName())
      .arg(system.Architecture())
      .arg(system.Build());
}
