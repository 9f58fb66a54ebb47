#include "updates/InstallerStart.h"

#include <QFile>

#include "app/LibraryConnection.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/Exceptions.h"
#include "updates/InstallerCheck.h"
#include "updates/RunProgram.h"

bool StartInstaller(const UpdateOffer& offer, bool installerSecure, const QString& path) {
  try {
    if (!InstallerIsTrusted(offer, installerSecure, path)) {
      QFile::remove(path);
      RaiseException(GetConst(ConstId::InstallerNotVerified) + path);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DisconnectDatabase();
    if (RunProgram(path, {QStringLiteral("/S")}) == 0) {
      RaiseException(GetConst(ConstId::InstallerNotStarted) + path);
    }
    return true;
  } catch (...) {
    ReportError(ConstId::ReportRunDownload);
    return false;
  }
}
