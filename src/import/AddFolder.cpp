#include "import/AddFolder.h"

#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/QueueFiles.h"
#include "import/frmScanDir.h"
#include "platform/Dialogs.h"

namespace {

bool ConfirmFolder(const QString& folder) {
  const int text = Settings.IncludeSubFolders != 0 ? TextId::ConfirmFolderWithSubfolders : TextId::ConfirmFolderOnly;
  const QString prompt = ExpandText(GetText(text), {folder});
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(TextId::ProgramTitle), prompt,
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}

void QueueScanResults() {
  if (AppState.ScanResults.isEmpty()) {
    ShowWarningMessage(TextId::NoImagesInFolder);
  } else if (ConfirmQueueing(AppState.ScanResults.size())) {
    QueueFiles(AppState.ScanResults);
    Windows().MainWindow.RefreshQueueCounts();
  }
}

}  // namespace

void AddFolderCommand() {
  const QString folder = ChooseFolder(Settings.ImportFolder, GetText(TextId::ChooseFolderTitle));
  if (folder.isEmpty() || !ConfirmFolder(folder)) {
    return;
  }
  AppState.ScanFolder = folder;
  SaveSetting(SettingId::ImportFolder, folder);
  RunScanWindow();
  if (!AppState.ScanCancelled) {
    QueueScanResults();
  }
  AppState.ScanResults.clear();
}

QString ChooseFolder(const QString& initialFolder, const QString& title) {
  try {
    return CurrentDialogs().ChooseFolder(title, initialFolder);
  } catch (...) {
    return {};
  }
}
