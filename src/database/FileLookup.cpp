/*
 * Probes Files for one name under one folder id, and skips the query when GetPathId found no
 * folder (0).
 */
#include "database/FileLookup.h"

#include "database/SqlEngine.h"

bool FileStoredIn(SqlDatabase& database, const QString& name, std::int32_t pathId) {
  if (pathId <= 0) {
    return false;
  }
  SqlStatement seek = database.PrepareCached(QStringLiteral("SELECT 1 FROM Files WHERE Name = ? AND PathID = ?"));
  seek.BindText(1, name);
  seek.BindInt(2, pathId);
  return seek.Step();
}
