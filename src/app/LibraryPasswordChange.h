#pragma once

#include <QString>

// What ChangeLibraryPassword did.
enum class PasswordChange { Changed, Refused, CurrentWrong, Failed };

// Re-keys the open library in place: with the new password, or with the
// built-in key when it is empty. current is the password the library has now
// (ignored while it has the built-in key). Refused, with the reason told, while
// no library is connected, while Helper processes run or while another program
// has the library open. The library file is either re-keyed completely or left
// as it was, and is connected again afterwards with the key that opens it.
// remember keeps the new password in the secret service; otherwise any
// password kept for the library is forgotten. Every message is shown here. Both
// strings are wiped.
PasswordChange ChangeLibraryPassword(QString& current, QString& next, bool remember);
