#pragma once

#include "shared/Exceptions.h"

// Report of a failure: a line in the error log (core/ErrorLog.h) and, only when
// Settings.DebugMode is 1, a box with the critical icon and an OK button,
// titled constant N, " [", the error's number and "]", whose prompt is the
// error's description. The texts are shown and logged as they are: the
// database password never enters an error's number, source or description (the
// engine is given the key as bytes or as a bound parameter, never inside the
// text of a statement). Never raises.
// The one-argument form reports the exception being handled (CurrentError()),
// so call it inside a catch block.
void ReportError(int reportNumber);
void ReportError(int reportNumber, const ErrorRecord& error);

// Message boxes by text number with an OK button: the prompt is text N with its
// backslash-n pairs turned into line breaks (ExpandText), the title text 100,
// 101 or 102 and the icon critical, warning or information. Never raise.
void ShowErrorMessage(int textNumber);
void ShowWarningMessage(int textNumber);
void ShowInfoMessage(int textNumber);

// Holding reports: while held (the calls nest), ReportError keeps its boxes and
// shows them in order when the last hold is released. An open library
// transaction holds them, so that no box and none of the events a box runs
// can reach into it.
void HoldReports();
void ReleaseReports();
