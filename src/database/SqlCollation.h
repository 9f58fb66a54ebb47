#pragma once

#include <QString>

struct sqlite3;

// Case-insensitive collation registered on every connection: text is compared
// in Unicode normal form C with simple case folding, so "É" equals "é" and a
// decomposed "é" equals a composed one. It does not depend on the locale.
inline constexpr const char* kNoCaseCollation = "NOCASE_UNICODE";

namespace sqlengine {

// Orders two texts without regard to letter case, accented letters included:
// both are brought to Unicode normal form C and compared by their simple case
// folding. Negative, zero or positive like a three-way comparison.
int CompareNoCase(const QString& left, const QString& right);

// Registers CompareNoCase as the NOCASE_UNICODE collation of a connection.
// Returns the engine's result code.
int RegisterNoCaseCollation(sqlite3* db);

}  // namespace sqlengine
