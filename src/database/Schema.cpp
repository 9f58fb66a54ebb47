#include "database/Schema.h"

#include <cstdint>
#include <memory>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryFiles.h"
#include "database/SchemaTables.h"
#include "database/SqlEngine.h"
#include "database/TableDefinition.h"
#include "shared/Exceptions.h"

namespace {

// Foreign keys cannot be switched inside a transaction: a rebuild of a table
// that others refer to runs between these two, and checks every reference
// itself before it commits.
void SuspendForeignKeys(SqlDatabase& db) { db.Execute(QStringLiteral("PRAGMA foreign_keys=OFF")); }
void RestoreForeignKeys(SqlDatabase& db) { db.Execute(QStringLiteral("PRAGMA foreign_keys=ON")); }

void CheckForeignKeys(SqlDatabase& db) {
  SqlStatement check = db.Prepare(QStringLiteral("PRAGMA foreign_key_check"));
  if (check.Step()) {
    RaiseException(QStringLiteral("A relation of table ") + check.ColumnText(0) + QStringLiteral(" is broken"));
  }
}

std::int64_t StoredVersion(SqlDatabase& db) {
  SqlStatement version = db.Prepare(QStringLiteral("SELECT \"Schema\" FROM \"Config\" WHERE \"ID\" = 1"));
  return version.Step() ? version.ColumnInt64(0) : 0;
}

// Every step from the stored version to the target; the last writes the target.
bool UpgradeSteps(SqlDatabase& db, std::int64_t from, int targetVersion) {
  if (from < 2 && !UpgradeSchemaToVersion2(db)) {
    return false;
  }
  if (from < 3 && targetVersion >= 3 && !UpgradeSchemaToVersion3(db)) {
    return false;
  }
  if (from < 4 && targetVersion >= 4 && !UpgradeSchemaToVersion4(db)) {
    return false;
  }
  if (from < 5 && targetVersion >= 5 && !UpgradeSchemaToVersion5(db)) {
    return false;
  }
  if (from < 6 && targetVersion >= 6 && !UpgradeSchemaToVersion6(db)) {
    return false;
  }
  CheckForeignKeys(db);
  return true;
}

bool ConfigRowExists(SqlDatabase& db) {
  SqlStatement find = db.Prepare(QStringLiteral("SELECT \"ID\" FROM \"Config\" WHERE \"ID\" = 1"));
  return find.Step();
}

// The new file with the full current schema and its Config row, in one
// transaction.
void BuildCurrentSchema(SqlDatabase& db) {
  db.SetJournalMode(SqlJournalMode::WriteAhead);
  SuspendForeignKeys(db);
  db.Begin();
  CreateSchemaVersion1(db);
  // The second write stamps DateUpdated of the row the first one inserted.
  if (!UpgradeSteps(db, 1, kCurrentSchemaVersion) || !WriteSchemaVersion(db, kCurrentSchemaVersion)) {
    RaiseException(GetConst(ConstId::NoSchemaVersion));
  }
  db.Commit();
  RestoreForeignKeys(db);
}

}  // namespace

bool CreateLibraryDatabase(const QString& path, const QString& key) {
  std::unique_ptr<SqlDatabase> db;
  bool created = false;
  try {
    // Made owner-only before the engine opens it, so that no one else ever
    // holds it open; the engine's companion files take its mode.
    CreateEmptyLibraryFile(path);
    created = true;
    // The engine takes the new, empty file for an empty database.
    db = std::make_unique<SqlDatabase>(path, key, SqlOpenMode::OpenExisting);
    BuildCurrentSchema(*db);
    db->Close();
    return true;
  } catch (...) {
    ReportError(ConstId::ReportCreateLibraryDatabase);
    if (db) {
      db->Rollback();
      db->Close();
    }
    // Only a file this routine created is taken away again.
    if (created) {
      RemoveLibraryFile(path);
    }
    return false;
  }
}

void CreateSchemaVersion1(SqlDatabase& db) {
  CreateConfigTable(db);
  CreatePathsTable(db, kTextSize);
  CreateQueueTable(db, kTextSize);
  CreateFilesTable(db);
  CreateAlbumsTable(db);
  CreateAlbumFilesTable(db);
}

bool UpgradeSchemaToVersion2(SqlDatabase& db) {
  CreateCamerasTable(db);
  AddFilesVersion2Fields(db);
  AddConfigVersion2Fields(db);
  return WriteSchemaVersion(db, 2);
}

bool UpgradeSchemaToVersion3(SqlDatabase& db) {
  WidenPathFields(db);
  AddVersion3Indexes(db);
  return WriteSchemaVersion(db, 3);
}

bool UpgradeSchemaToVersion4(SqlDatabase& db) {
  AddQueueCounts(db);
  return WriteSchemaVersion(db, 4);
}

bool UpgradeSchemaToVersion5(SqlDatabase& db) {
  AddQueueRunField(db);
  return WriteSchemaVersion(db, 5);
}

bool UpgradeSchemaToVersion6(SqlDatabase& db) {
  AddPositionIndex(db);
  return WriteSchemaVersion(db, 6);
}

bool UpgradeSchema(SqlDatabase& db, int targetVersion) {
  const std::int64_t from = StoredVersion(db);
  if (from < 1 || targetVersion <= from || targetVersion > kCurrentSchemaVersion) {
    return false;
  }
  SuspendForeignKeys(db);
  db.Begin();
  try {
    const bool upgraded = UpgradeSteps(db, from, targetVersion);
    if (upgraded) {
      db.Commit();
    } else {
      db.Rollback();
    }
    RestoreForeignKeys(db);
    return upgraded;
  } catch (...) {
    db.Rollback();
    RestoreForeignKeys(db);
    throw;
  }
}

bool WriteSchemaVersion(SqlDatabase& db, int version) {
  try {
    const QString now = QLatin1String(kNowExpression);
    const QString sql =
        ConfigRowExists(db)
            ? QStringLiteral("UPDATE \"Config\" SET \"Schema\" = ?1, \"DateUpdated\" = %1 WHERE \"ID\" = 1").arg(now)
            : QStringLiteral("INSERT INTO \"Config\" (\"ID\", \"Schema\", \"DateCreated\") VALUES (1, ?1, %1)")
                  .arg(now);
    SqlStatement write = db.Prepare(sql);
    write.BindInt(1, version);
    write.Step();
    return true;
  } catch (...) {
    ReportError(ConstId::ReportWriteSchemaVersion);
    return false;
  }
}
