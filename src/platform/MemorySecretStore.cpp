/*
 * Keeps passwords in a map under the library text as given, and refuses to store, look up or
 * forget while marked unavailable.
 */
#include "platform/MemorySecretStore.h"

MemorySecretStore& MemorySecretStore::Install(bool available) {
  auto store = std::make_unique<MemorySecretStore>();
  store->available_ = available;
  // Taken before the move empties store; the object itself stays at the same address.
  MemorySecretStore& installed = *store;
  InstallSecretStore(std::move(store));
  return installed;
}

bool MemorySecretStore::Store(const QString& library, const QString& password) {
  if (!available_) {
    return false;
  }
  kept_[library] = password;
  return true;
}

std::optional<QString> MemorySecretStore::Lookup(const QString& library) {
  const auto found = kept_.find(library);
  if (!available_ || found == kept_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool MemorySecretStore::Forget(const QString& library) {
  if (!available_) {
    return false;
  }
  kept_.erase(library);
  return true;
}
