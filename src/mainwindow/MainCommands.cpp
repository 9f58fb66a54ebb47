#include "mainwindow/MainCommands.h"

#include <QWidget>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/Questions.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/WindowBroadcast.h"
#include "mainwindow/frmMainMDI.h"
#include "mainwindow/frmSettings.h"
#include "platform/DesktopServices.h"

namespace {

QWidget* ActiveChildForm() {
  const frmMainMDI* main = MainWindow();
  return main != nullptr ? main->ActiveChildForm() : nullptr;
}

}  // namespace

void ConnectInteractive() {
  if (ConnectDatabase()) return;
  // Cancelling the password prompt is the user's choice, not a failure.
  if (LastConnectDeclined() || Settings.DebugMode == 1) return;
  if (!AskYesNo(TextId::RetryInDebugModeQuestion, TextId::ProgramTitle)) return;
  // For the rest of this run only; the stored setting is left as it is.
  Settings.DebugMode = 1;
  ConnectDatabase();
}

void RefreshActiveWindow() {
  QWidget* form = ActiveChildForm();
  try {
    if (BrowserWindow* browser = AsBrowser(form)) {
      browser->RefreshData();
    } else if (ViewerWindow* viewer = AsViewer(form)) {
      viewer->ReloadFile();
    }
  } catch (...) {
    // A failed reload leaves the window as it is.
  }
}

void ShowSettingsWindow(const OpenLibrary& library) {
  frmSettings settings(library, MainWindow());
  settings.exec();
}

void PopupOpenFile(const PopupTarget& target) {
  if (target.File) Windows().Viewer.OpenFile(target.File->ID);
}

void PopupShowInExplorer(const PopupTarget& target) {
  if (target.File) CurrentDesktop().ShowInFileManager(FullPathOf(target.File));
}

void PopupDeleteFile(const OpenLibrary& open, const PopupTarget& target) {
  const std::shared_ptr<clsRowFile> file = target.File;
  const std::shared_ptr<SqlDatabase> library = open.Database();
  // Without a known browser nothing is deleted: an unknown window must never
  // pass for the all-files browser.
  const std::optional<std::int32_t> albumId = AlbumIdOf(target.Browser.data());
  if (file && library && albumId) {
    if (*albumId != 0) {
      // Only the album membership goes; the file stays in the library.
      if (AskYesNo(ExpandText(GetText(TextId::RemoveFromAlbumQuestion), {file->Name})) &&
          RemoveFileFromAlbum(*library, *albumId, file->ID)) {
        RefreshActiveWindow();
      }
    } else if (AskYesNo(ExpandText(GetText(TextId::DeleteFromLibraryQuestion), {file->Name})) &&
               DeleteFileRecord(*library, file->ID)) {
      // The library record and its album memberships go; the image file stays.
      BroadcastToWindows(WindowRefresh::Data);
    }
  }
}
