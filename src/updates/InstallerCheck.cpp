/*
 * Rejects an empty announced digest first, because Sha256 returns an empty one when reading fails
 * and the two would match.
 */
#include "updates/InstallerCheck.h"

#include "updates/InstallerFile.h"
#include "updates/UpdateAnswer.h"

bool InstallerIsTrusted(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer) {
  if (!offer.Secure || !installerSecure || offer.Sha256.isEmpty()) return false;
  return installer.Sha256() == offer.Sha256;
}
