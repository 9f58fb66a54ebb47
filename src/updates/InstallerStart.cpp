/*
 * Checks, seals and starts the installer in that order, since the check reads through the
 * descriptor that Seal closes. Each failure raises into one catch block, which reports it and
 * deletes the file.
 */
#include "updates/InstallerStart.h"

#include "app/LibraryConnection.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/Exceptions.h"
#include "updates/InstallerCheck.h"
#include "updates/InstallerFile.h"
#include "updates/RunProgram.h"

bool StartInstaller(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer) {
  const QString path = installer.Path();
  try {
    if (!InstallerIsTrusted(offer, installerSecure, installer)) {
      RaiseException(GetConst(ConstId::InstallerNotVerified) + path);
    }
    if (!installer.Seal()) {
      RaiseException(GetConst(ConstId::InstallerNotSealed) + path);
    }
    // Reached only after both steps above succeed, so a refused installer leaves the library
    // connected.
    DisconnectDatabase();
    if (RunProgram(path, {QStringLiteral("/S")}) == 0) {
      RaiseException(GetConst(ConstId::InstallerNotStarted) + path);
    }
    return true;
  } catch (...) {
    ReportError(ConstId::ReportRunDownload);
    installer.Discard();
    return false;
  }
}
