#pragma once

#include <QString>

// Shows a file in the desktop's file manager with the file selected: the file
// manager's "show items" request over the session bus, or, where no file
// manager answers it, the file's folder opened by the desktop. A blank path does
// nothing; failures are ignored.
void ShowInExplorer(const QString& path);
