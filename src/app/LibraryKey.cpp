#include "app/LibraryKey.h"

#include <optional>

#include "app/WindowHooks.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryFiles.h"
#include "database/SqlEngine.h"
#include "platform/SecretStore.h"
#include "shared/Exceptions.h"

namespace {

constexpr int kPasswordTries = 3;

bool IsWrongKey(const LumenError& error) { return error.Record().Number == kSqlErrNotADatabase; }

// The library opened with the key, or null when the key is wrong; any other
// failure raises.
std::shared_ptr<SqlDatabase> TryKey(SqlWorkspace& workspace, const QString& path, const QString& key) {
  try {
    return workspace.OpenDatabase(path, key);
  } catch (const LumenError& error) {
    if (IsWrongKey(error)) {
      return nullptr;
    }
    throw;
  }
}

// The result, with the key handed to the caller when it asked for it.
OpenedLibrary Opened(std::shared_ptr<SqlDatabase> database, bool ownPassword, const QString& key, QString* keyOut) {
  if (keyOut != nullptr) {
    // A copy of its own: the caller's key must survive the wiping of this one.
    *keyOut = QString(key.constData(), key.size());
  }
  return {std::move(database), ownPassword};
}

}  // namespace

WipeOnExit::~WipeOnExit() { WipeSecret(secret_); }

OpenedLibrary OpenLibraryWithItsKey(SqlWorkspace& workspace, const QString& path, QString* keyOut) {
  try {
    const QString& builtIn = Settings.DatabasePassword;
    return Opened(workspace.OpenDatabase(path, builtIn), false, builtIn, keyOut);
  } catch (const LumenError& error) {
    if (!IsWrongKey(error) || !MayBeEncryptedLibrary(path)) {
      throw;
    }
  }
  SecretStore& secrets = CurrentSecretStore();
  if (std::optional<QString> remembered = secrets.Lookup(path)) {
    WipeOnExit wipe(*remembered);
    if (auto database = TryKey(workspace, path, *remembered)) {
      return Opened(std::move(database), true, *remembered, keyOut);
    }
    // Changed elsewhere since it was kept: it would be tried in vain each time.
    secrets.Forget(path);
  }
  PasswordRequest request{path, false, secrets.Available()};
  for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
    request.Retry = attempt > 0;
    std::optional<PasswordAnswer> answer = Windows().Passwords.AskLibraryPassword(request);
    if (!answer) {
      throw PasswordDeclined{};
    }
    WipeOnExit wipe(answer->Password);
    // An empty answer stands for the built-in key, which did not open the file.
    auto database = answer->Password.isEmpty() ? nullptr : TryKey(workspace, path, answer->Password);
    if (database) {
      if (answer->Remember && request.OfferRemember && !secrets.Store(path, answer->Password)) {
        ShowWarningMessage(TextId::PasswordNotRemembered);
      }
      return Opened(std::move(database), true, answer->Password, keyOut);
    }
  }
  ShowErrorMessage(TextId::WrongPasswordNotOpened);
  RaiseException(GetConst(ConstId::WrongLibraryPassword));
}
