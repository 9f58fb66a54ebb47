#pragma once

#include <QString>

// Folders of the desktop session, by the kind numbers the program uses:
//   1 the user's documents, 2 application data shared by all programs
//   (the generic data folder), 3 the user's application data, 4 the user's
//   documents (the same as 1), 5 the user's desktop.
// The current path, without a trailing separator; empty for a kind outside
// 1..5 or when the session has no such folder.
QString SpecialFolderPath(int kind);

// The folder for temporary files: $TMPDIR when set and not empty, else /tmp.
QString TemporaryFolder();
