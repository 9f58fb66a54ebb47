#pragma once

#include "mainwindow/ChildWindows.h"

// Commands of the main window's menus, toolbar and file popup menu.

// Connect command: connects to the library; after a failure outside debug mode
// it offers to switch debug mode on for the rest of the run and try once more,
// so that the failure is reported with its details.
void ConnectInteractive();

// Refresh command: reloads the active browser window or the viewer.
void RefreshActiveWindow();

// The settings window, modal.
void ShowSettingsWindow();

// The file popup menu's commands on its target.
void PopupOpenFile(const PopupTarget& target);
void PopupShowInExplorer(const PopupTarget& target);
void PopupDeleteFile(const PopupTarget& target);
