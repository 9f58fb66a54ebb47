#include "database/SqlConnection.h"

namespace sqlengine {
namespace {

// Compiled statements kept per connection; more are finalized when returned.
constexpr std::size_t kStatementCacheSize = 64;

}  // namespace

Connection::~Connection() {
  for (auto& entry : cache) {
    sqlite3_finalize(entry.second);
  }
  // Waits for statements still alive elsewhere instead of failing.
  sqlite3_close_v2(db);
}

sqlite3_stmt* Connection::TakeCached(const QString& sql) {
  const auto found = cache.find(sql);
  if (found == cache.end()) {
    return nullptr;
  }
  sqlite3_stmt* statement = found->second;
  cache.erase(found);
  return statement;
}

void Connection::ReturnCached(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (cache.size() >= kStatementCacheSize) {
    sqlite3_finalize(statement);
    return;
  }
  cache.emplace(QString::fromUtf8(sqlite3_sql(statement)), statement);
}

}  // namespace sqlengine
