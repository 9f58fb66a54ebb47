#pragma once

#include <QString>

// Routines of the main window's status bar sbrMain. Each does nothing while no
// main window exists.

// Recomputes the status bar and repaints it at once.
void RefreshStatus();

// Reads the file and queue counts into the application state and shows or hides
// the failed-count panel "panErrors".
void RefreshQueueCounts();

// Shows "panProcessing" exactly while images wait, processing is on and the
// library is connected without a pending disconnect.
void RefreshProcessingPanel();

// Writes the program's working set into "panMemory".
void RefreshMemoryPanel();

// The working set of the program in bytes as decimal text; empty on failure.
QString GetWorkingSetText();

// The action of a click on the panel with this key.
void StatusPanelClick(const QString& key);
