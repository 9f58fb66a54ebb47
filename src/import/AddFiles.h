#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "import/ImportPatterns.h"

// The "Add files" command: the open-file dialog with every enabled format,
// then, after the user confirms the number of files, each chosen file queued.
void AddFilesCommand();

// The open-file dialog with multiple selection, starting in initialFolder;
// every chosen file as a full path, however many (empty when cancelled). The
// folder of the choice becomes the import folder.
QStringList ChooseFiles(const std::vector<FilterPair>& filter, const QString& title, const QString& initialFolder);
