#include "import/AddFiles.h"

#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/QueueFiles.h"
#include "platform/Dialogs.h"
#include "shared/PathParts.h"

void AddFilesCommand() {
  const QStringList paths = ChooseFiles(BuildOpenDialogFilter(), GetText(TextId::AddFilesTitle), Settings.ImportFolder);
  if (paths.isEmpty() || !ConfirmQueueing(paths.size())) {
    return;
  }
  for (const QString& path : paths) {
    QueueFile(path);
  }
  Windows().MainWindow.RefreshQueueCounts();
}

QStringList ChooseFiles(const std::vector<FilterPair>& filter, const QString& title, const QString& initialFolder) {
  try {
    const QStringList paths = CurrentDialogs().ChooseFiles(title, initialFolder, DialogFilterText(filter));
    if (!paths.isEmpty()) {
      SaveSetting(SettingId::ImportFolder, FolderPart(paths.first(), true));
    }
    return paths;
  } catch (...) {
    ReportError(ConstId::ReportChooseFiles);
    return {};
  }
}
