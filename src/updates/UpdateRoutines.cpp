#include "updates/UpdateRoutines.h"

#include "app/WindowHooks.h"
#include "updates/NetworkChecks.h"
#include "updates/UpdateCheck.h"
#include "updates/WebClientSettings.h"
#include "updates/WebPages.h"

void InstallUpdateRoutines() {
  UpdateHooks& updates = Windows().Updates;
  updates.CheckForUpdate = CheckForUpdate;
  updates.ProbeSecureTransport = [] { CurrentWebClientSettings().SecureTransportAvailable = ProbeSecureTransport(); };
  updates.OpenWebPage = OpenWebPage;
}
