#pragma once

#include <QString>

// Every test program runs inside a private temporary root: HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_STATE_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and TMPDIR all point below it, so
// no test touches the user's real configuration, data or temporary folders.
namespace testenv {

// The private root of this test program (removed when the program ends).
QString Root();

// A new, empty folder below the root, unique for each call.
QString MakeDir(const QString& hint = QStringLiteral("case"));

// Folder of the built programs (Lumenstack, Helper).
QString BinDir();

// Top folder of the source tree.
QString SourceDir();

// The permission bits of a file or folder (0600, 0755, ...); -1 when it is missing.
int PermissionBits(const QString& path);

// Prepares the environment; called by the test main before anything else.
void Setup();
void Teardown();

}  // namespace testenv
