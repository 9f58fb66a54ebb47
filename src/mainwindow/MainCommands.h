#pragma once

#include "mainwindow/ChildWindows.h"

class OpenLibrary;

// Commands of the main window's menus, toolbar and file popup menu.

// Connect command: connects to the library; after a failure outside debug mode
// it offers to switch debug mode on for the rest of the run and try once more,
// so that the failure is reported with its details.
void ConnectInteractive();

// Refresh command: reloads the active browser window or the viewer.
void RefreshActiveWindow();

// The settings window on the library, modal.
void ShowSettingsWindow(const OpenLibrary& library);

// The file popup menu's commands on its target.
void PopupOpenFile(const PopupTarget& target);
void PopupShowInExplorer(const PopupTarget& target);
// Deletes from the library, or from the target browser's album.
void PopupDeleteFile(const OpenLibrary& library, const PopupTarget& target);
