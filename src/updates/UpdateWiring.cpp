#include "updates/UpdateWiring.h"

#include "app/WindowHooks.h"
#include "updates/NetworkChecks.h"
#include "updates/UpdateCheck.h"
#include "updates/WebClientSettings.h"
#include "updates/WebPages.h"

void WireUpdates() {
  UpdateHooks& updates = Windows().Updates;
  updates.CheckForUpdate = CheckForUpdate;
  updates.ProbeSecureTransport = [] { CurrentWebClientSettings().SecureTransportAvailable = ProbeSecureTransport(); };
  updates.OpenWebPage = OpenWebPage;
}
