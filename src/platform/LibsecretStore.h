#pragma once

#include "platform/SecretStore.h"

// The desktop's keyring through the freedesktop Secret Service over D-Bus
// (libsecret). Passwords go to the default collection, which the desktop
// unlocks with the user's session; each is filed under the attribute
// "library" with the library's absolute path.
class LibsecretStore final : public SecretStore {
 public:
  bool Available() override;
  bool Store(const QString& library, const QString& password) override;
  std::optional<QString> Lookup(const QString& library) override;
  bool Forget(const QString& library) override;
};
