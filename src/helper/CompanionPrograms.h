#pragma once

#include <QString>

#include "helper/HelperState.h"

// The lean Helper program loads no picture toolkit and no widgets. Two small
// companions beside it in the program folder carry what needs them, so that
// their cost is paid only by the runs that need them:
// - the picture program (HelperPictures) handles a -process command whose file
//   Helper's own decoders cannot read (ProcessFile.h); Helper becomes it, with
//   the same arguments, in the same process;
// - the message program (HelperMessage) shows one message box, for Helper's
//   debug mode, its version and a start without arguments.

inline const char* const kPictureProgramName = "HelperPictures";
inline const char* const kMessageProgramName = "HelperMessage";

// Keeps the process's arguments for HandOverToPictureProgram.
void KeepArgumentsForHandOver(int argc, char** argv);

// Replaces this process by the picture program from programFolder with the
// kept arguments; returns (false) only when that fails.
bool HandOverToPictureProgram(const QString& programFolder);

// True when an X11 or Wayland display is named in the environment.
bool DisplayAvailable();

// The lean Helper's message presenter: the message program run to its end
// (the box is answered) when a display is available and the program is there,
// else one line on standard error.
void PresentThroughMessageProgram(BoxIcon icon, const QString& title, const QString& text);

// The message program's arguments: the box icon as a number, the title, the text.
QStringList MessageProgramArguments(BoxIcon icon, const QString& title, const QString& text);
