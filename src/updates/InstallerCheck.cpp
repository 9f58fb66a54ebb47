#include "updates/InstallerCheck.h"

#include <QCryptographicHash>
#include <QFile>

#include "updates/UpdateAnswer.h"

bool InstallerIsTrusted(const UpdateOffer& offer, bool installerSecure, const QString& path) {
  if (!offer.Secure || !installerSecure || offer.Sha256.isEmpty()) return false;
  return FileSha256(path) == offer.Sha256;
}

QByteArray FileSha256(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return hash.result();
}
