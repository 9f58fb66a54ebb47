#pragma once

#include <memory>

#include <QString>

class SqlDatabase;
class SqlWorkspace;

// The key a library file opens with. A library is encrypted either with the
// built-in key (Settings.DatabasePassword) or with a password of the user's
// own; a user's password is kept in memory only as long as opening, re-keying
// or compacting needs it, and never written anywhere by the program except,
// when the user asks for it, to the desktop's secret service.
//
// A file that does not open with the built-in key but could be an encrypted
// library is taken for one with a password; the engine cannot tell a wrong key
// from a damaged first page, so such a file is asked for and a wrong answer is
// told as a wrong password.

// Raised when the user cancels the password prompt.
struct PasswordDeclined {};

struct OpenedLibrary {
  std::shared_ptr<SqlDatabase> Database;
  // Opened with a password of the user's own rather than the built-in key.
  bool OwnPassword = false;
};

// Opens the library through the workspace with the built-in key, else with
// the password remembered for it (forgotten when it no longer opens it), else
// with one the user types into the password prompt: three tries, each wrong
// one told as such, then error message 1410 and an exception. Cancel raises
// PasswordDeclined. A file that cannot be an encrypted library raises the
// engine's error without asking. When key is given, it receives the key that
// opened the file (the caller wipes it).
OpenedLibrary OpenLibraryWithItsKey(SqlWorkspace& workspace, const QString& path, QString* key = nullptr);

// Overwrites a string holding a key when the scope ends, however it ends.
class WipeOnExit {
 public:
  explicit WipeOnExit(QString& secret) : secret_(secret) {}
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;
  ~WipeOnExit();

 private:
  QString& secret_;
};
