#pragma once

// Commands of the main window's menus, toolbar and file popup menu.

// Connect command: connects to the library; after a failure outside debug mode
// it offers to switch debug mode on for the rest of the run and try once more,
// so that the failure is reported with its details.
void ConnectInteractive();

// Refresh command: reloads the active browser window or the viewer.
void RefreshActiveWindow();

// Reloads every open browser window and the viewer; a window whose reload fails
// is skipped.
void RefreshAllData();

// Forgets the file and browser window the popup menu was opened for.
void ClearPopupTarget();

// The settings window, modal.
void ShowSettingsWindow();

// Popup menu commands on AppState.PopupFile; each ends with ClearPopupTarget.
void PopupOpenFile();
void PopupShowInExplorer();
void PopupDeleteFile();
