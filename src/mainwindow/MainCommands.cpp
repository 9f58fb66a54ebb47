#include "mainwindow/MainCommands.h"

#include <QApplication>
#include <QList>
#include <QMetaObject>
#include <QPointer>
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
#include "mainwindow/AskPrompt.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/MainWindowLibrary.h"
#include "mainwindow/frmMainMDI.h"
#include "mainwindow/frmSettings.h"
#include "platform/DesktopServices.h"

namespace {

// Calls a window's RefreshData; false when the window has none or it failed.
bool CallRefreshData(QWidget* form) {
  try {
    return QMetaObject::invokeMethod(form, "RefreshData");
  } catch (...) {
    return false;
  }
}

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
  switch (WindowKindOf(form)) {
    case WindowKind::Browser:
      CallRefreshData(form);
      break;
    case WindowKind::Viewer:
      AppState.ViewerReloadPending = true;
      CallRefreshData(form);
      break;
    default:
      break;
  }
}

void RefreshAllData() {
  QList<QPointer<QWidget>> forms;
  for (QWidget* widget : QApplication::allWidgets()) {
    const WindowKind kind = WindowKindOf(widget);
    if (kind == WindowKind::Browser || kind == WindowKind::Viewer) forms.append(widget);
  }
  for (const QPointer<QWidget>& form : forms) {
    if (form) CallRefreshData(form);
  }
}

void ClearPopupTarget() {
  AppState.PopupFile.reset();
  AppState.PopupBrowser.clear();
}

void ShowSettingsWindow() {
  frmSettings settings(MainWindow());
  settings.exec();
}

void PopupOpenFile() {
  if (AppState.PopupFile) Windows().Viewer.OpenFile(AppState.PopupFile->ID);
  ClearPopupTarget();
}

void PopupShowInExplorer() {
  if (AppState.PopupFile) CurrentDesktop().ShowInFileManager(FullPathOf(AppState.PopupFile));
  ClearPopupTarget();
}

void PopupDeleteFile() {
  const std::shared_ptr<clsRowFile> file = AppState.PopupFile;
  const std::shared_ptr<SqlDatabase> library = MainWindowLibrary().Database();
  // Without a known browser nothing is deleted: an unknown window must never
  // pass for the all-files browser.
  const std::optional<std::int32_t> albumId = AlbumIdOf(AppState.PopupBrowser.data());
  if (file && library && albumId) {
    if (*albumId != 0) {
      // Only the album membership goes; the file stays in the library.
      if (AskYesNoPrompt(ExpandText(GetText(TextId::RemoveFromAlbumQuestion), {file->Name})) &&
          RemoveFileFromAlbum(*library, *albumId, file->ID)) {
        RefreshActiveWindow();
      }
    } else if (AskYesNoPrompt(ExpandText(GetText(TextId::DeleteFromLibraryQuestion), {file->Name})) &&
               DeleteFileRecord(*library, file->ID)) {
      // The library record and its album memberships go; the image file stays.
      RefreshAllData();
    }
  }
  ClearPopupTarget();
}
