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

// Text of "panMemory" for a working set given as text: kilobytes grouped by the
// locale and text 111, or text 110 when the figure is 0, empty or not a number.
QString MemoryPanelText(const QString& workingSetText);

// "<n> <text 154>" for fewer than two images, "<n> <text 155>" otherwise.
QString TotalImagesText(int total);
// TotalImagesText(shown) when shown equals total, else text 1340 ("[0] of [1]
// images") with both counts.
QString ShownImagesText(int shown, int total);

// "<n> <text 156>" for exactly one failed entry, "<n> <text 157>" otherwise.
QString FailedCountText(int failed);

// The action of a click on the panel with this key.
void StatusPanelClick(const QString& key);
