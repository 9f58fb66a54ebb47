#pragma once

#include <QString>

class OpenLibrary;

// Routines of the main window's status bar sbrMain. Each leaves the panels
// alone while no main window exists.

// Recomputes the status bar and repaints it at once.
void RefreshStatus();

// Reads the file and queue counts of the library into it, also without a main
// window, and shows or hides the failed-count panel "panErrors".
void RefreshQueueCounts(OpenLibrary& library);

// Shows "panProcessing" exactly while images wait, processing is on and the
// main window's library is connected without a pending disconnect.
void RefreshProcessingPanel();

// Writes the program's working set into "panMemory".
void RefreshMemoryPanel();

// The working set of the program in bytes as decimal text; empty on failure.
QString GetWorkingSetText();

// The action of a click on the panel with this key, on the main window's library.
void StatusPanelClick(OpenLibrary& library, const QString& key);
