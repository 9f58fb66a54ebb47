#pragma once

#include <QLocale>
#include <QString>

// Date-time text in the user's regional format, used where one program writes a
// date as text and the other reads it back (the info file's "taken" line).
//
// The text is the locale's short date format with a four-digit year, a blank,
// and the locale's long time format without its time-zone name, so it always
// carries the seconds and reads back to the same second. The time is left out
// when it is exactly midnight; the zero date (30 December 1899) gives the time
// alone. Under US English 14 July 2023 18:05:09 reads 7/14/2023 6:05:09 PM.

// The date part of the text in the locale's short format, four-digit year.
QString LocaleDateFormat(const QLocale& locale = QLocale());

// The time part of the text: the locale's long time format, no time-zone name.
QString LocaleTimeFormat(const QLocale& locale = QLocale());

// An OLE date as text in that format.
QString DateToLocaleText(double oleDate, const QLocale& locale = QLocale());

// Reads a text written by DateToLocaleText (date and time, date alone or time
// alone) back to an OLE date; false when it does not read.
bool LocaleTextToDate(const QString& text, double& oleDate, const QLocale& locale = QLocale());
