#pragma once

#include <map>

#include "platform/SecretStore.h"

// A secret store for tests: kept in memory, answering or not as the test says.
class MemorySecretStore final : public SecretStore {
 public:
  // Installs a new instance as CurrentSecretStore() and returns it; it stays
  // owned by the facade and lives until the next InstallSecretStore.
  static MemorySecretStore& Install(bool available = true);

  bool Available() override { return available_; }
  bool Store(const QString& library, const QString& password) override;
  std::optional<QString> Lookup(const QString& library) override;
  bool Forget(const QString& library) override;

  void SetAvailable(bool available) { available_ = available; }
  const std::map<QString, QString>& Kept() const { return kept_; }

 private:
  bool available_ = true;
  std::map<QString, QString> kept_;
};
