#include "database/AlbumRecords.h"

#include <algorithm>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

std::vector<clsRowAlbum> GetAlbums(SqlDatabase& library) {
  try {
    SqlStatement rows = library.PrepareCached(QStringLiteral("SELECT ID, Name FROM Albums ORDER BY ID"));
    std::vector<clsRowAlbum> albums;
    while (rows.Step()) {
      albums.push_back({rows.ColumnInt(0), rows.ColumnText(1)});
    }
    return albums;
  } catch (...) {
    ReportError(ConstId::ReportGetAlbums);
    return {};
  }
}

std::optional<clsRowAlbum> AddAlbum(SqlDatabase& library, const QString& name) {
  try {
    SqlStatement seek =
        library.PrepareCached(QStringLiteral("SELECT ID FROM Albums WHERE Name = ? COLLATE NOCASE_UNICODE"));
    seek.BindText(1, name);
    if (seek.Step()) {
      return std::nullopt;
    }
    SqlStatement insert = library.PrepareCached(QStringLiteral("INSERT INTO Albums (Name) VALUES (?)"));
    insert.BindText(1, name);
    insert.Step();
    return clsRowAlbum{static_cast<std::int32_t>(library.LastInsertId()), name};
  } catch (...) {
    ReportError(ConstId::ReportAddAlbum);
    return std::nullopt;
  }
}

std::optional<clsRowAlbum> ReadAlbum(SqlDatabase& library, std::int32_t albumId) {
  try {
    SqlStatement row = library.PrepareCached(QStringLiteral("SELECT ID, Name FROM Albums WHERE ID = ?"));
    row.BindInt(1, albumId);
    if (!row.Step()) {
      RaiseException(GetConst(ConstId::AlbumMissing));
    }
    return clsRowAlbum{row.ColumnInt(0), row.ColumnText(1)};
  } catch (...) {
    ReportError(ConstId::ReportReadAlbum);
    return std::nullopt;
  }
}

bool RenameAlbum(SqlDatabase& library, std::int32_t albumId, const QString& newName) {
  try {
    if (!ReadAlbum(library, albumId)) {
      RaiseException(GetConst(ConstId::AlbumToRenameMissing));
    }
    SqlStatement update = library.PrepareCached(QStringLiteral("UPDATE Albums SET Name = ? WHERE ID = ?"));
    update.BindText(1, newName);
    update.BindInt(2, albumId);
    update.Step();
    return true;
  } catch (...) {
    ReportError(ConstId::ReportRenameAlbum);
    return false;
  }
}

bool DeleteAlbum(SqlDatabase& library, std::int32_t albumId) {
  try {
    // Rel_Albums_AlbumFiles removes the memberships.
    library.Execute(QStringLiteral("DELETE FROM Albums WHERE ID = ") + QString::number(albumId));
    return true;
  } catch (...) {
    ReportError(ConstId::ReportDeleteAlbum);
    return false;
  }
}

bool AddFileToAlbum(SqlDatabase& library, std::int32_t albumId, std::int32_t fileId) {
  if (!library.IsOpen()) {
    return false;
  }
  try {
    SqlStatement insert =
        library.PrepareCached(QStringLiteral("INSERT INTO AlbumFiles (AlbumID, FileID) VALUES (?, ?)"));
    insert.BindInt(1, albumId);
    insert.BindInt(2, fileId);
    insert.Step();
    return true;
  } catch (...) {
    if (CurrentError().Number == kSqlErrDuplicateKey) {
      return true;
    }
    ReportError(ConstId::ReportAddFileToAlbum);
    return false;
  }
}

namespace {

// While alive, the connection does not enforce its foreign keys; they are on
// again at its end. Only outside a transaction: the engine ignores the switch
// inside one.
class ForeignKeysOff {
 public:
  explicit ForeignKeysOff(SqlDatabase& library) : library_(library) {
    library_.Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
  }
  ~ForeignKeysOff() {
    try {
      library_.Execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (...) {
      // A closed library has no connection left to enforce anything on.
    }
  }
  ForeignKeysOff(const ForeignKeysOff&) = delete;
  ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

 private:
  SqlDatabase& library_;
};

}  // namespace

bool AddFilesToAlbum(SqlDatabase& library, std::int32_t albumId, const std::vector<std::int32_t>& fileIds) {
  if (!library.IsOpen()) {
    return false;
  }
  try {
    // Ascending ids walk the indexes in order; each id is inserted once.
    std::vector<std::int32_t> ids = fileIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // The two relations of AlbumFiles are checked here, under the write lock:
    // the engine's own check of a file reads its row, thumbnail pages and all,
    // where IX_ID_Dates holds hundreds of ids to a page.
    const ForeignKeysOff unchecked(library);
    library.Begin();
    try {
      SqlStatement album = library.PrepareCached(QStringLiteral("SELECT ID FROM Albums WHERE ID = ?"));
      album.BindInt(1, albumId);
      if (!album.Step()) {
        RaiseException(GetConst(ConstId::AlbumMissing));
      }
      album.Reset();
      // Only files of the library: a stale id costs nothing but itself.
      SqlStatement insert =
          library.PrepareCached(QStringLiteral("INSERT OR IGNORE INTO AlbumFiles (AlbumID, FileID) "
                                               "SELECT ?, ID FROM Files INDEXED BY IX_ID_Dates WHERE ID = ?"));
      insert.BindInt(1, albumId);
      for (const std::int32_t fileId : ids) {
        insert.BindInt(2, fileId);
        insert.Step();
        insert.Reset();
      }
      library.Commit();
    } catch (...) {
      library.Rollback();
      throw;
    }
    return true;
  } catch (...) {
    ReportError(ConstId::ReportAddFileToAlbum);
    return false;
  }
}

bool RemoveFileFromAlbum(SqlDatabase& library, std::int32_t albumId, std::int32_t fileId) {
  try {
    library.Execute(QStringLiteral("DELETE FROM AlbumFiles WHERE AlbumID = ") + QString::number(albumId) +
                    QStringLiteral(" AND FileID = ") + QString::number(fileId));
    return true;
  } catch (...) {
    ReportError(ConstId::ReportRemoveFileFromAlbum);
    return false;
  }
}
