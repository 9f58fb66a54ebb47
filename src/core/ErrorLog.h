#pragma once

#include <QDateTime>
#include <QString>

#include "shared/Exceptions.h"

// The error log: one line for every reported failure, in debug mode or not, so
// that a user can send it with a bug report. It lies in
// $XDG_STATE_HOME/Lumenstack/ (by default ~/.local/state/Lumenstack/); the file
// and the folders made for it are private to their owner. Once the log has
// grown past kErrorLogLimit bytes, it becomes the same name followed by ".1"
// (replacing an older one) and a new log begins.

inline constexpr qint64 kErrorLogLimit = 1 << 20;

// Full path of the log file.
QString ErrorLogPath();

// The line of one report, without its line end: the local time, the report's
// number, the error's number, its source and its description, separated by
// tabs. Line breaks and tabs inside the texts become spaces.
QString ErrorLogLine(const QDateTime& when, int reportNumber, const ErrorRecord& error);

// Appends the line of a report made now; false when it could not be written.
bool AppendErrorLog(int reportNumber, const ErrorRecord& error);
