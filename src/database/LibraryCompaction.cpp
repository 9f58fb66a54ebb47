#include "database/LibraryCompaction.h"

#include <sqlite3.h>

#include <QFile>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryFiles.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"

namespace {

// Takes the library for this connection alone until it closes. Leaving
// write-ahead-log mode checkpoints the log into the file and removes the log
// and its index; the engine refuses it (3260) while another connection has the
// library open. In exclusive locking mode the lock taken is kept after each
// statement. The rollback journal is truncated rather than deleted by name, so
// this connection never removes a journal of whatever file carries the
// library's name after the replacement.
void HoldExclusively(SqlDatabase& source) {
  source.Execute(QStringLiteral("PRAGMA main.locking_mode=EXCLUSIVE"));
  {
    SqlStatement journal = source.Prepare(QStringLiteral("PRAGMA main.journal_mode=TRUNCATE"));
    // The engine answers with the mode in force, which differs when it refused.
    if (!journal.Step() || journal.ColumnText(0).compare(QLatin1String("truncate"), Qt::CaseInsensitive) != 0) {
      RaiseError(kSqlErrEngineBase + SQLITE_ERROR, QStringLiteral("Database"),
                 QStringLiteral("Journal mode refused: truncate"));
    }
  }
  source.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
  source.Commit();
}

// Writes every table, index and row of the library into a new file with the
// given key. Foreign keys are not checked on the way: the rows are copied table
// by table and already satisfy them.
void CompactInto(SqlDatabase& source, const QString& key, const QString& destination) {
  source.Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
  SqlStatement attach = source.Prepare(QStringLiteral("ATTACH DATABASE ?1 AS \"compacted\" KEY ?2"));
  attach.BindText(1, destination);
  attach.BindText(2, key);
  attach.Step();
  source.Execute(QStringLiteral("SELECT sqlcipher_export('compacted')"));
  source.Execute(QStringLiteral("DETACH DATABASE \"compacted\""));
}

// The library copied into a new file with newKey, which then replaces it.
void RewriteLibraryFile(const QString& library, const QString& key, const QString& newKey,
                        const std::function<void()>& whileHeld) {
  // The engine takes the new, empty file for an empty database.
  const QString temporary = MakeTempFile();
  if (temporary.isEmpty()) {
    RaiseException(GetConst(ConstId::NoCompactionTempFile));
  }
  try {
    SqlDatabase source(library, key, SqlOpenMode::OpenExisting);
    HoldExclusively(source);
    CompactInto(source, newKey, temporary);
    const QString copy = CompactionCopyPath(library);
    if (!CopyFileDurably(temporary, copy)) {
      RaiseException(GetConst(ConstId::NoCompactionTempFile));
    }
    if (whileHeld) {
      whileHeld();
    }
    // Nothing else can use the companion names while the library is held; none
    // may outlive it to be taken for the compacted file's own.
    RemoveLibraryCompanions(library);
    if (!ReplaceFileDurably(copy, library)) {
      RaiseException(GetConst(ConstId::CompactedLibraryNotRenamed) + copy);
    }
    QFile::remove(temporary);
  } catch (...) {
    QFile::remove(temporary);
    throw;
  }
}

}  // namespace

void CompactLibraryFile(const QString& library, const QString& key, const std::function<void()>& whileHeld) {
  RewriteLibraryFile(library, key, key, whileHeld);
}

void RekeyLibraryFile(const QString& library, const QString& key, const QString& newKey,
                      const std::function<void()>& whileHeld) {
  RewriteLibraryFile(library, key, newKey, whileHeld);
}
