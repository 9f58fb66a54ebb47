#pragma once

#include <QString>
#include <QStringList>

// Files dropped onto a browser from the desktop's file manager: those of
// enabled formats are queued after the user confirms their number. Nothing
// happens when none is of an enabled format.
void ImportDroppedFiles(const QStringList& files);

// The files whose extension is one of the pattern list's, compared without
// regard to letter case, in the order given.
QStringList FilterDroppedFiles(const QStringList& files, const QString& patterns);
