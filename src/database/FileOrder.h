#pragma once

#include <cstdint>
#include <vector>

#include <QVariant>

class SqlDatabase;

// The orders a browser can list its files in.
enum class FileSortKey { DateTaken = 0, DateAdded = 1, Name = 2, Size = 3 };
inline constexpr int kFileSortKeyCount = 4;

// The ids of every file of the library ordered by the key (file names by their
// characters' codes), equal keys by id, all ascending or all descending. Read
// from the key's own index alone, never from the files' rows. Empty when not
// connected or on error (reported).
std::vector<std::int32_t> ReadFileOrder(SqlDatabase& db, FileSortKey key, bool ascending);

// One file of a list in date-taken order.
struct DatedFileId {
  std::int32_t Id = 0;
  double DateTaken = 0;
};

// Up to limit files of the whole library in date-taken order, equal dates by
// id (all ascending or all descending), starting after the given file when
// there is one: a list read in slices, each through the date's index alone
// and holding no statement open between slices. Empty at the end, when not
// connected or on error (reported).
std::vector<DatedFileId> ReadFilesByDateTaken(SqlDatabase& db, bool ascending, const DatedFileId* after,
                                              std::int32_t limit);

// One slice of the ids of every file in the key's order (as ReadFileOrder),
// and the key of its last file, from which the next slice goes on.
struct FileOrderSlice {
  std::vector<std::int32_t> Ids;
  QVariant LastKey;
};

// Up to limit ids in the key's order after the file of afterId with the key
// afterKey (from the first file for an afterId of 0), read from the key's
// index alone. Empty at the end, when not connected or on error (reported).
FileOrderSlice ReadFileOrderSlice(SqlDatabase& db, FileSortKey key, bool ascending, const QVariant& afterKey,
                                  std::int32_t afterId, std::int32_t limit);

// Up to limit files in id order after afterId, each with its date taken, read
// from the index of ids and dates. Empty at the end, when not connected or on
// error (reported).
std::vector<DatedFileId> ReadFileDatesAfter(SqlDatabase& db, std::int32_t afterId, std::int32_t limit);
