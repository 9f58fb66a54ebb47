#include "database/LibraryCompaction.h"

#include <QFile>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryFiles.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"

namespace {

// Writes every table, index and row of the library into a new file with the
// same key, through a connection of its own. Foreign keys are not checked on
// the way: the rows are copied table by table and already satisfy them.
void CompactInto(const QString& library, const QString& key, const QString& destination) {
  {
    SqlDatabase source(library, key, SqlOpenMode::OpenExisting);
    source.Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    SqlStatement attach = source.Prepare(QStringLiteral("ATTACH DATABASE ?1 AS \"compacted\" KEY ?2"));
    attach.BindText(1, destination);
    attach.BindText(2, key);
    attach.Step();
    source.Execute(QStringLiteral("SELECT sqlcipher_export('compacted')"));
    source.Execute(QStringLiteral("DETACH DATABASE \"compacted\""));
  }
  // The last connection to close removes the log; one left behind means the
  // library is still open elsewhere, and replacing it would lose that
  // program's work.
  if (LibraryLogExists(library)) {
    RaiseException(GetText(TextId::LibraryNotOpened) + QStringLiteral("\n\n") + library);
  }
}

}  // namespace

void CompactLibraryFile(const QString& library, const QString& key) {
  // The engine takes the new, empty file for an empty database.
  const QString temporary = MakeTempFile();
  if (temporary.isEmpty()) {
    RaiseException(GetConst(ConstId::NoCompactionTempFile));
  }
  try {
    CompactInto(library, key, temporary);
    const QString copy = CompactionCopyPath(library);
    if (!CopyFileDurably(temporary, copy)) {
      RaiseException(GetConst(ConstId::NoCompactionTempFile));
    }
    if (!RemoveLibraryFile(library)) {
      RaiseException(GetConst(ConstId::CompactedLibraryNotRenamed) + copy);
    }
    if (!QFile::rename(copy, library) || !SyncFolderOf(library)) {
      RaiseException(GetConst(ConstId::CompactedLibraryNotRenamed) + copy);
    }
    QFile::remove(temporary);
  } catch (...) {
    QFile::remove(temporary);
    throw;
  }
}
