/*
 * Brings files into the library's queue from a dialog or from a drop. Both ways get a list of
 * paths, have its number confirmed, queue the files and then refresh the counts. An empty list or
 * a refusal ends either one before anything is queued. Only dropped files pass the extension
 * filter here.
 */
#include "import/AddFiles.h"

#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/QueueFiles.h"
#include "mainwindow/StatusBar.h"
#include "platform/Dialogs.h"
#include "shared/PathParts.h"

void AddFilesCommand(OpenLibrary& library) {
  const QStringList paths = ChooseFiles(BuildOpenDialogFilter(), GetText(TextId::AddFilesTitle), Settings.ImportFolder);
  if (paths.isEmpty() || !ConfirmQueueing(paths.size())) {
    return;
  }
  for (const QString& path : paths) {
    QueueFile(library, path);
  }
  RefreshQueueCounts(library);
}

QStringList ChooseFiles(const std::vector<FilterPair>& filter, const QString& title, const QString& initialFolder) {
  try {
    const QStringList paths = CurrentDialogs().ChooseFiles(title, initialFolder, DialogFilterText(filter));
    if (!paths.isEmpty()) {
      // Saved only after a real choice, so cancelling keeps the old folder. An exception from
      // saving also ends in the handler below, which returns no files.
      SaveSetting(SettingId::ImportFolder, FolderPart(paths.first(), true));
    }
    return paths;
  } catch (...) {
    ReportError(ConstId::ReportChooseFiles);
    return {};
  }
}

void ImportDroppedFiles(OpenLibrary& library, const QStringList& files) {
  const QStringList filtered = FilterDroppedFiles(files, BuildImportPatterns());
  if (filtered.isEmpty() || !ConfirmQueueing(filtered.size())) {
    return;
  }
  QueueFiles(library, filtered);
  RefreshQueueCounts(library);
}

QStringList FilterDroppedFiles(const QStringList& files, const QString& patterns) {
  // Both sides are lower-cased, so "Photo.JPG" is looked up as "*.jpg".
  const QStringList accepted = SplitPatterns(patterns.toLower());
  QStringList filtered;
  for (const QString& file : files) {
    const QString extension = ExtensionPart(file);
    // A whole pattern must match: "picture.jp" is no JPEG.
    if (!extension.isEmpty() && accepted.contains(QStringLiteral("*.") + extension.toLower())) {
      filtered << file;
    }
  }
  return filtered;
}
