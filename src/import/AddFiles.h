#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "import/ImportPatterns.h"

class OpenLibrary;

// The "Add files" command: the open-file dialog with every enabled format,
// then, after the user confirms the number of files, each chosen file queued
// in the library's queue.
void AddFilesCommand(OpenLibrary& library);

// The open-file dialog with multiple selection, starting in initialFolder;
// every chosen file as a full path, however many (empty when cancelled). The
// folder of the choice becomes the import folder.
QStringList ChooseFiles(const std::vector<FilterPair>& filter, const QString& title, const QString& initialFolder);

// Files dropped onto a browser from the desktop's file manager: those of
// enabled formats are queued in the library's queue after the user confirms
// their number. Nothing happens when none is of an enabled format.
void ImportDroppedFiles(OpenLibrary& library, const QStringList& files);

// The files whose extension is one of the pattern list's, compared without
// regard to letter case, in the order given.
QStringList FilterDroppedFiles(const QStringList& files, const QString& patterns);
