/*
 * Turns SQLite result codes into the numbers callers test and raises them with the engine's
 * message, falling back to the code's generic text.
 */
#include "database/SqlConnection.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

namespace sqlengine {

long ErrorNumber(int extendedCode) {
  switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return kSqlErrDuplicateKey;
    default:
      break;
  }
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY, and so
  // becomes 3260. A foreign key violation, 787, becomes 30787.
  switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kSqlErrLocked;
    default:
      return kSqlErrEngineBase + extendedCode;
  }
}

void RaiseEngineError(sqlite3* db, int code) {
  QString message = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
  if (message.isEmpty() || message == QLatin1String("not an error")) {
    message = QString::fromUtf8(sqlite3_errstr(code));
  }
  RaiseDatabaseError(ErrorNumber(code), message);
}

void RaiseDatabaseError(long number, const QString& description) {
  RaiseError(number, QStringLiteral("Database"), description);
}

}  // namespace sqlengine
