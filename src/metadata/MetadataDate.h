#pragma once

#include <QString>

// Reads an EXIF date text "YYYY:MM:DD hh:mm:ss" (the separators are not
// checked) into an OLE automation date. False when the text is shorter than 19
// characters, a part is not a number, the year is not after 1900, the month is
// not 1 to 12 or the day not 1 to 31. Days past the end of the month and times
// past the end of the day roll over (31 April is 1 May).
bool ParseExifDate(const QString& text, double& date);

// The OLE automation date (days since 30 December 1899) of a valid year and
// month, with day and time parts that may roll over.
double OleDateFromParts(int year, int month, int day, int hour, int minute, int second);
