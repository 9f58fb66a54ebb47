/*
 * Probes the engine with an in-memory database and reads single fields from the Config row of an
 * open library. Both probes catch every exception: the engine check quietly answers false, while a
 * failed read is reported and comes back as an invalid QVariant.
 */
#include "database/LibraryDatabase.h"

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

bool CheckDaoEngine() {
  try {
    SqlDatabase engine(QStringLiteral(":memory:"), QString(), SqlOpenMode::OpenExisting);
    SqlStatement version = engine.Prepare(QStringLiteral("PRAGMA cipher_version"));
    if (!version.Step() || version.ColumnText(0).isEmpty()) {
      RaiseException(GetConst(ConstId::NoDatabaseEngine));
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool IsRecordsetEmpty(const SqlStatement* recordset) { return recordset == nullptr || !recordset->HasRow(); }

QVariant GetConfigValue(SqlDatabase& db, const QString& fieldName) {
  try {
    SqlStatement config = db.Prepare(QStringLiteral("SELECT * FROM \"Config\" WHERE \"ID\" = 1"));
    // A negative index means Config has no such column, as with DateUpdated before version 2.
    const int column = config.ColumnIndex(fieldName);
    if (!config.Step() || column < 0) {
      RaiseException(GetConst(ConstId::NoSchemaVersion));
    }
    return config.ColumnValue(column);
  } catch (...) {
    ReportError(ConstId::ReportGetConfigValue);
    return {};
  }
}
