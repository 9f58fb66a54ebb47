#pragma once

class QObject;
class frmProperties;

// The open properties window, or none.
frmProperties* FindPropertiesWindow();

// Shows the properties window (owned by the main window; created when none is
// open) on the file of the source window; none empties it.
void ShowPropertiesWindow(const QObject* sourceWindow);

// Points an open properties window at the file of the window; nothing when
// no properties window is open.
void RefreshPropertiesFor(const QObject* window);

// Closes the properties window when it is open.
void ClosePropertiesWindow();
