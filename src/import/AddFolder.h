#pragma once

#include <QString>

class OpenLibrary;

// The "Add folder" command: the folder browser, a question naming the folder,
// the scan window over its tree, then, after the user confirms the number of
// images found, all of them queued in the library's queue. A scan that finds
// nothing says so; a cancelled one queues nothing.
void AddFolderCommand(OpenLibrary& library);

// The folder browser starting at initialFolder; the chosen folder, or empty
// when the user cancels.
QString ChooseFolder(const QString& initialFolder, const QString& title);
