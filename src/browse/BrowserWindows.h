#pragma once

#include <cstdint>

class frmFiles;

// The browser windows among the main window's children. Kinds: 1 browser,
// 2 viewer (WindowKind of mainwindow/ChildWindows.h).

void CloseAllBrowsers();
// Closes every child window of the kind (1 or 2; other kinds do nothing).
void UnloadChildWindows(int kind);
// Whether any window of the kind (1 or 2) is open.
bool IsChildWindowLoaded(int kind);
// Whether the main window's active child is of the kind; for browsers also
// whether it shows the album (any album for -1).
bool IsActiveChildWindow(int kind, std::int32_t albumId);
// The active child of the main window if it is a browser.
frmFiles* GetActiveBrowser();
// The first open browser of the album, in the order they were opened.
frmFiles* FindAlbumBrowser(std::int32_t albumId);
