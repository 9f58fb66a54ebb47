/*
 * Hands out a shared pointer copied from AppState.Database, and raises instead when it is null or
 * its database is closed.
 */
#include "database/LibraryAccess.h"

#include "app/ApplicationState.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

std::shared_ptr<SqlDatabase> OpenLibrary() {
  std::shared_ptr<SqlDatabase> database = AppState.Database;
  if (!database || !database->IsOpen()) {
    RaiseError(kSqlErrNotOpen, QStringLiteral("Database"), QStringLiteral("No library database is open"));
  }
  return database;
}
