#pragma once

#include <functional>
#include <map>

#include <QString>

#include <sqlite3.h>

// Internals of the engine layer shared by SqlDatabase and SqlStatement.
namespace sqlengine {

// The open engine handle and its cache of compiled statements. Closed when the
// last owner (the database or a statement still alive) lets go of it.
struct Connection {
  explicit Connection(sqlite3* handle) : db(handle) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  // Takes a compiled statement of this text from the cache, or null.
  sqlite3_stmt* TakeCached(const QString& sql);
  // Keeps a statement for reuse; finalizes it when the cache is full.
  void ReturnCached(sqlite3_stmt* statement);

  sqlite3* db;
  std::multimap<QString, sqlite3_stmt*> cache;
  // Called with the text of each statement as it starts to run; empty: none.
  std::function<void(const QString& sql)> trace;
};

// The error number callers see for an engine result code (see SqlEngine.h).
long ErrorNumber(int extendedCode);

// Raises the engine's current error of this connection as a LumenError.
[[noreturn]] void RaiseEngineError(sqlite3* db, int code);

// Raises a LumenError with source "Database".
[[noreturn]] void RaiseDatabaseError(long number, const QString& description);

}  // namespace sqlengine
