#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

class SqlDatabase;

// One album.
class clsRowAlbum {
 public:
  std::int32_t ID = 0;
  QString Name;
};

// Every album in the table's order (by id); empty when there is none or on error.
std::vector<clsRowAlbum> GetAlbums(SqlDatabase& db);

// Adds an album. None, without a report, when an album of that name exists
// already (names compare without regard to letter case); none on error.
std::optional<clsRowAlbum> AddAlbum(SqlDatabase& db, const QString& name);

std::optional<clsRowAlbum> ReadAlbum(SqlDatabase& db, std::int32_t albumId);
bool RenameAlbum(SqlDatabase& db, std::int32_t albumId, const QString& newName);

// Deletes the album and its memberships; its files stay in the library.
bool DeleteAlbum(SqlDatabase& db, std::int32_t albumId);

// Adds the file to the album; a file already in it counts as success.
bool AddFileToAlbum(SqlDatabase& db, std::int32_t albumId, std::int32_t fileId);

// Adds the files to the album in one transaction: all of them or, on error,
// none (reported). Files already in the album count as added; ids of files
// the library does not hold are passed over. False when not connected, when
// the album does not exist or on error.
bool AddFilesToAlbum(SqlDatabase& db, std::int32_t albumId, const std::vector<std::int32_t>& fileIds);

// Removes the file from the album; true also when it was not in it.
bool RemoveFileFromAlbum(SqlDatabase& db, std::int32_t albumId, std::int32_t fileId);
