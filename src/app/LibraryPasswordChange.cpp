/*
 * Changes the key of the open library file: the current key is tried on the file while the library
 * is still connected, then the library is disconnected, re-keyed and connected again. A wrong
 * current password is thus told before any window loses the library. RefusalText guards the start,
 * and the remembered password is touched only once the re-key has succeeded. After a failed re-key
 * the old key is used to connect again.
 */
#include "app/LibraryPasswordChange.h"

#include "app/LibraryConnection.h"
#include "app/LibraryKey.h"
#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "database/LibraryCompaction.h"
#include "database/SqlEngine.h"
#include "platform/SecretStore.h"
#include "shared/Exceptions.h"

namespace {

// Why a change cannot start now; 0 when it can.
int RefusalText() {
  if (!Library().IsConnected() || !Library().Database()) {
    return TextId::PasswordNeedsOpenLibrary;
  }
  if (AppState.Processing || Library().IsClosePending()) {
    return TextId::PasswordRefusedWhileProcessing;
  }
  return 0;
}

// True when the key opens the library; any failure other than a wrong key
// raises.
bool KeyOpens(const QString& path, const QString& key) {
  try {
    SqlDatabase probe(path, key, SqlOpenMode::OpenExisting);
    return true;
  } catch (const LumenError& error) {
    if (error.Record().Number == kSqlErrNotADatabase) {
      return false;
    }
    throw;
  }
}

// The secret service keeps the new password or nothing for the library: a
// password kept before no longer opens it.
void UpdateRememberedPassword(const QString& path, const QString& next, bool remember) {
  // An empty next means the built-in key, which leaves nothing to remember, so it leads to Forget
  // even when remember is true.
  SecretStore& secrets = CurrentSecretStore();
  if (!next.isEmpty() && remember) {
    if (!secrets.Store(path, next)) {
      ShowWarningMessage(TextId::PasswordNotRemembered);
    }
  } else {
    secrets.Forget(path);
  }
}

}  // namespace

PasswordChange ChangeLibraryPassword(QString& current, QString& next, bool remember) {
  // Declared before the first return, so both strings are wiped on refusal, failure and success
  // alike, after the last use of the references below.
  WipeOnExit wipeCurrent(current);
  WipeOnExit wipeNext(next);
  if (const int refusal = RefusalText()) {
    ShowWarningMessage(refusal);
    return PasswordChange::Refused;
  }
  const QString path = Library().Database()->Path();
  const bool hadOwn = LibraryHasOwnPassword();
  // For a library on the built-in key and next "abc", oldKey is Settings.DatabasePassword and
  // newKey is "abc"; current is then never looked at. Both are references, so neither string may
  // change before the reconnect.
  const QString& oldKey = hadOwn ? current : Settings.DatabasePassword;
  const QString& newKey = next.isEmpty() ? Settings.DatabasePassword : next;
  try {
    if (!KeyOpens(path, oldKey)) {
      ShowErrorMessage(TextId::CurrentPasswordWrong);
      return PasswordChange::CurrentWrong;
    }
  } catch (...) {
    ReportError(ConstId::ReportChangeLibraryPassword);
    ShowErrorMessage(TextId::LibraryPasswordNotChanged);
    return PasswordChange::Failed;
  }
  // The library is closed for the re-key and opened again after it.
  if (!DisconnectDatabase() || Library().IsConnected()) {
    // RefusalText passed earlier, but DisconnectDatabase lets window messages run, so processing
    // may have begun since; it then returns false.
    ShowWarningMessage(TextId::PasswordRefusedWhileProcessing);
    return PasswordChange::Refused;
  }
  try {
    RekeyLibraryFile(path, oldKey, newKey);
  } catch (const LumenError& error) {
    const bool inUse = error.Record().Number == kSqlErrLocked;
    if (!inUse) {
      ReportError(ConstId::ReportChangeLibraryPassword);
    }
    ConnectDatabaseWithKey(oldKey, hadOwn);
    ShowWarningMessage(inUse ? TextId::PasswordRefusedLibraryInUse : TextId::LibraryPasswordNotChanged);
    return inUse ? PasswordChange::Refused : PasswordChange::Failed;
  }
  UpdateRememberedPassword(path, next, remember);
  ConnectDatabaseWithKey(newKey, !next.isEmpty());
  ShowInfoMessage(next.isEmpty() ? TextId::LibraryPasswordRemoved : TextId::LibraryPasswordSet);
  return PasswordChange::Changed;
}
