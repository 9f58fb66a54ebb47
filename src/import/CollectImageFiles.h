#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Where a folder walk stands, for the scan window's labels.
struct ScanProgress {
  QString Folder;
  int FolderCount = 0;
  int FileCount = 0;
};

// Called at most every 100 ms during a walk; it shows the figures and lets
// pending window events run (where a cancel request gets in).
using ScanReporter = std::function<void(const ScanProgress&)>;

// "|jpg|jpeg|png||" for the patterns "*.jpg;*.jpeg;*.png;": lower case, the
// "*." prefixes and blanks removed, every ";" a "|", framed by "|".
QString ExtensionList(const QString& patterns);

// Walks the folder tree below root breadth-first and appends to results every
// file whose extension is in the pattern list: hidden files only with
// Settings.IncludeHiddenFiles. Folders whose names begin with "." are neither
// counted nor entered; folders reached through a symbolic link are counted
// but not entered, so a link loop cannot keep the walk going. Without recurse
// only the root's own files are collected. When a cancel flag is given, the
// walk stops early once it becomes true (a report that lets events run may set
// it); results keep what was found by then. A folder that cannot be listed
// gives no entries.
void CollectImageFiles(QString root, const QString& patterns, bool recurse, QStringList& results,
                       const ScanReporter& report = {}, const bool* cancelled = nullptr);
