#pragma once

// Installs the main window's routines into the window routines that start-up,
// shutdown and the database connection call (app/WindowRoutines.h): loading,
// showing and unloading the main window, its timers, the repaint of its toolbar
// and status bar, and the status bar counts.
void InstallMainWindowRoutines();
