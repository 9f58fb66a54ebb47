#pragma once

#include <cstdint>

#include <QString>

class SqlDatabase;

// Whether Files holds the name in the folder of this Paths id (exact
// comparison). Raises on engine errors; the record routines report them.
bool FileStoredIn(SqlDatabase& database, const QString& name, std::int32_t pathId);
