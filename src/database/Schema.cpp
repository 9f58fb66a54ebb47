#include "database/Schema.h"

#include <memory>

#include "core/ErrorReporting.h"
#include "core/TextTables.h"
#include "database/LibraryFiles.h"
#include "database/SchemaTables.h"
#include "database/SqlEngine.h"
#include "database/TableDefinition.h"
#include "shared/Exceptions.h"

namespace {

constexpr int kReportCreate = 257;
constexpr int kReportVersion = 258;
// Description: the file holds no schema version.
constexpr int kConstNoVersion = 421;

bool ConfigRowExists(SqlDatabase& db) {
  SqlStatement find = db.Prepare(QStringLiteral("SELECT \"ID\" FROM \"Config\" WHERE \"ID\" = 1"));
  return find.Step();
}

// The new file with the full current schema and its Config row, in one
// transaction.
void BuildCurrentSchema(SqlDatabase& db) {
  db.SetJournalMode(SqlJournalMode::WriteAhead);
  db.Begin();
  CreateSchemaVersion1(db);
  // The second write stamps DateUpdated of the row the first one inserted.
  if (!UpgradeSchemaToVersion2(db) || !WriteSchemaVersion(db, kCurrentSchemaVersion)) {
    RaiseException(GetConst(kConstNoVersion));
  }
  db.Commit();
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
    ReportError(kReportCreate);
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
  CreatePathsTable(db);
  CreateQueueTable(db);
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

bool UpgradeSchema(SqlDatabase& db, int targetVersion) {
  if (targetVersion != 2) {
    return false;
  }
  db.Begin();
  try {
    const bool upgraded = UpgradeSchemaToVersion2(db);
    if (upgraded) {
      db.Commit();
    } else {
      db.Rollback();
    }
    return upgraded;
  } catch (...) {
    db.Rollback();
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
    ReportError(kReportVersion);
    return false;
  }
}
