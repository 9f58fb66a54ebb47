#pragma once

#include <memory>

class SqlDatabase;

// The library the record routines work on: AppState.Database. Raises a
// "Database" error (kSqlErrNotOpen) when no library is open. Callers keep the
// pointer for the whole routine, so a disconnect while pending window events
// run cannot pull the database from under them.
std::shared_ptr<SqlDatabase> OpenLibrary();
