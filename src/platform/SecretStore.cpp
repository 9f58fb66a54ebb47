#include "platform/SecretStore.h"

#include <algorithm>
#include <utility>

namespace {

class NoSecretStore final : public SecretStore {
 public:
  bool Available() override { return false; }
  bool Store(const QString&, const QString&) override { return false; }
  std::optional<QString> Lookup(const QString&) override { return std::nullopt; }
  bool Forget(const QString&) override { return true; }
};

std::unique_ptr<SecretStore>& Installed() {
  static std::unique_ptr<SecretStore> store = std::make_unique<NoSecretStore>();
  return store;
}

}  // namespace

SecretStore& CurrentSecretStore() { return *Installed(); }

std::unique_ptr<SecretStore> InstallSecretStore(std::unique_ptr<SecretStore> store) {
  if (!store) {
    store = std::make_unique<NoSecretStore>();
  }
  return std::exchange(Installed(), std::move(store));
}

void WipeSecret(QString& secret) {
  // data_ptr() reaches the buffer itself (fill() would detach and overwrite a
  // fresh copy). A buffer shared with another string still serves that one and
  // is only let go; a literal's has no owner and is read-only.
  auto& data = secret.data_ptr();
  if (data.d_ptr() != nullptr && !data.isShared()) {
    std::fill_n(data.data(), data.size, u'\0');
  }
  secret = QString();
}
