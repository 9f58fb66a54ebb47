/*
 * Holds one program-wide settings object and derives the request addresses from it, falling back
 * to the constants.
 */
#include "updates/WebClientSettings.h"

#include "core/TextIds.h"
#include "core/TextTables.h"

WebClientSettings& CurrentWebClientSettings() {
  // Callers get a reference, so a change holds for every later reader.
  static WebClientSettings settings;
  return settings;
}

QString UpdateCheckAddress() {
  const QString& address = CurrentWebClientSettings().UpdateCheckAddress;
  return address.isEmpty() ? GetConst(ConstId::UpdateCheckAddress) : address;
}

QString InstallerAddress() {
  const QString& address = CurrentWebClientSettings().InstallerAddress;
  return address.isEmpty() ? GetConst(ConstId::InstallerAddress) : address;
}
