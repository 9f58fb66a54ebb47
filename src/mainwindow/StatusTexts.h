#pragma once

#include <QString>

// The texts of the main window's status panels.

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
