#pragma once

#include <QDateTime>

// Dates travel as OLE automation dates: days since 30 December 1899 00:00 as a
// double, the fraction being the time of day. Before that day the whole part
// counts backwards while the fraction still counts forwards (-1.25 is
// 29 December 1899, 06:00). Both conversions work on local wall-clock time and
// round to the nearest second.

// The zero date, 30 December 1899.
QDate OleBaseDate();

// The OLE date of a local date and time; 0 for an invalid one.
double ToOleDate(const QDateTime& local);

// The local date and time of an OLE date.
QDateTime FromOleDate(double oleDate);
