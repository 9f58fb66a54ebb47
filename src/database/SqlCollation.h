#pragma once

#include <QString>

struct sqlite3;

namespace sqlengine {

// Orders two texts without regard to letter case, accented letters included:
// both are brought to Unicode normal form C and compared by their simple case
// folding. Negative, zero or positive like a three-way comparison.
int CompareNoCase(const QString& left, const QString& right);

// Registers CompareNoCase as the NOCASE_UNICODE collation of a connection.
// Returns the engine's result code.
int RegisterNoCaseCollation(sqlite3* db);

}  // namespace sqlengine
