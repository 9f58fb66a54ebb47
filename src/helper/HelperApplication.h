#pragma once

#include <QString>

#include "helper/CompanionPrograms.h"
#include "helper/HelperState.h"

// Helper makes its Qt application object only when a path needs one, so the
// usual run (decode, thumbnail, info file) pays for no window system:
// - drawing text (the placeholder) needs a GUI application; it uses the offscreen
//   platform, which works with or without a display;
// - message boxes need a widgets application on a real display; without one
//   (neither DISPLAY nor WAYLAND_DISPLAY set) nobody could answer a box, and the
//   message goes to standard error instead.

// Makes sure a GUI application object exists; false when the process already
// has a plain core application object.
bool EnsureGuiApplication();

// Makes sure a widgets application object exists on a real display; false when
// there is no display or another kind of application object exists.
bool EnsureWidgetsApplication();

// The message presenter of the real program: a message box when one can be
// shown, else one line on standard error.
void PresentMessageBox(BoxIcon icon, const QString& title, const QString& text);

// Destroys the application object made here, if any (before the process ends).
void ReleaseApplication();

// The message program's entry point: shows the one box its arguments
// (MessageProgramArguments) describe and ends when it is answered; 1 when the
// arguments are not those.
int MessageProgramMain(int argc, char** argv);
