#pragma once

#include <memory>
#include <optional>

#include <QString>

// Where a library's password may be kept for the user: the desktop's own secret
// service, never a file of the program's. Each password is filed under the
// library's path. The program installs the desktop's store at start-up; tests
// install MemorySecretStore. Until one is installed, no store answers, and the
// program offers no remembering.
class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // True when a secret service answers now.
  virtual bool Available() = 0;

  // Keeps the password of the library, replacing one kept before; false when
  // the service refused or did not answer.
  virtual bool Store(const QString& library, const QString& password) = 0;

  // The password kept for the library; none when there is none or the service
  // does not answer.
  virtual std::optional<QString> Lookup(const QString& library) = 0;

  // Forgets the password of the library; true when none is kept any more.
  virtual bool Forget(const QString& library) = 0;
};

// The store in use.
SecretStore& CurrentSecretStore();

// Installs a new store and returns the previous one. Installing null brings
// back the store that never answers.
std::unique_ptr<SecretStore> InstallSecretStore(std::unique_ptr<SecretStore> store);

// Overwrites the characters of a string that held a password, then empties it.
// Text the string shares with another string is left to that one: the
// characters are overwritten by whichever string lets go of them last, when it
// is wiped too.
void WipeSecret(QString& secret);
