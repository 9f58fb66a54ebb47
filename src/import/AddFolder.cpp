/*
 * Runs a chain in which each step can end the command: choose a folder, confirm it, scan it,
 * confirm the number found, queue. The scan state links window and command, taking the folder in
 * and bringing the results and the cancel flag back.
 */
#include "import/AddFolder.h"

#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/QueueFiles.h"
#include "import/frmScanDir.h"
#include "mainwindow/StatusBar.h"
#include "platform/Dialogs.h"

namespace {

bool ConfirmFolder(const QString& folder) {
  const int text = Settings.IncludeSubFolders != 0 ? TextId::ConfirmFolderWithSubfolders : TextId::ConfirmFolderOnly;
  const QString prompt = ExpandText(GetText(text), {folder});
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(TextId::ProgramTitle), prompt,
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}

void QueueScanResults(OpenLibrary& library, const QStringList& results) {
  if (results.isEmpty()) {
    ShowWarningMessage(TextId::NoImagesInFolder);
  } else if (ConfirmQueueing(results.size())) {
    QueueFiles(library, results);
    RefreshQueueCounts(library);
  }
}

}  // namespace

void AddFolderCommand(OpenLibrary& library) {
  const QString folder = ChooseFolder(Settings.ImportFolder, GetText(TextId::ChooseFolderTitle));
  if (folder.isEmpty() || !ConfirmFolder(folder)) {
    return;
  }
  ScanState scan{folder, false, {}};
  // Saved before the scan, so the folder is remembered even when the scan is cancelled or finds
  // nothing.
  SaveSetting(SettingId::ImportFolder, folder);
  RunScanWindow(scan);
  if (!scan.Cancelled) {
    QueueScanResults(library, scan.Results);
  }
}

QString ChooseFolder(const QString& initialFolder, const QString& title) {
  try {
    return CurrentDialogs().ChooseFolder(title, initialFolder);
  } catch (...) {
    // A failure looks like a cancelled dialog to the caller, and the command ends without a
    // message.
    return {};
  }
}
