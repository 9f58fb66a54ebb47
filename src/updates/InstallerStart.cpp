#include "updates/InstallerStart.h"

#include <cstdint>

#include <QString>
#include <QStringList>

#include "app/LibraryConnection.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/ProcessStarter.h"
#include "shared/Exceptions.h"
#include "updates/InstallerFile.h"
#include "updates/UpdateAnswer.h"

namespace {

// Starts a program with an argument list without waiting for it; its process
// handle, or 0 when it could not be started.
std::int64_t RunProgram(const QString& file, const QStringList& arguments) {
  try {
    return CurrentProcessStarter().Start(file, arguments);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool InstallerIsTrusted(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer) {
  if (!offer.Secure || !installerSecure || offer.Sha256.isEmpty()) return false;
  return installer.Sha256() == offer.Sha256;
}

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
