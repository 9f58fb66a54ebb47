#pragma once

// Fills in the main window's group of the window hooks (app/WindowHooks.h): loading,
// showing and unloading the main window, its timers, the repaint of its toolbar
// and status bar, and the status bar counts, all working on the given open
// library, which outlives them.
class OpenLibrary;

void WireMainWindow(OpenLibrary& library);
