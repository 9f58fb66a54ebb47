#pragma once

#include <QString>

// The import formats setting: the enabled format numbers stored as one list
// with the count of formats it speaks for.

// A missing value enables every format. A store without the count of known
// formats was written before the formats after TIFF came: when it holds a
// format list or the library's path (an existing user) those formats start
// off, otherwise on; the list and the count are then stored.
void LoadImportFormats();

// Sets the format flags from a stored list such as "1,3,5": items that
// are integers in 1..9 are enabled, other items are ignored; an empty list
// enables all nine.
void ParseImportFormats(const QString& text);
// The enabled format numbers in ascending order joined by ","; empty when none is.
QString ImportFormatsText();
// Sets one flag (format 1..9) in memory, then stores the whole list.
void SetImportFormat(int format, bool enabled);
void SetAllImportFormats(bool enabled);
