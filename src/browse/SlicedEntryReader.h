#pragma once

#include <cstdint>
#include <vector>

#include <QVariant>

#include "browse/BrowseOrder.h"
#include "browse/FileEntry.h"

class SqlDatabase;

// Reads the entries of every file of the library in an order, a slice at a
// time, so that the first page can show before the others are read: in
// date-taken order straight from the date's index; in another order the ids
// from the key's index first, then the dates from the index of ids and
// dates, put together once both are read. No statement stays open between
// slices.
class SlicedEntryReader {
 public:
  explicit SlicedEntryReader(const BrowseOrder& order) : order_(order) {}

  // The first rows entries of the order, with their dates.
  std::vector<FileEntry> FirstPage(SqlDatabase& db, std::int32_t rows);
  // Reads on for up to rows more rows; true once every file is read (then
  // All() holds the entries of every file in the order, the first page first).
  bool ReadSlice(SqlDatabase& db, std::int32_t rows);
  std::vector<FileEntry> TakeAll();

 private:
  bool ReadDateTakenSlice(SqlDatabase& db, std::int32_t rows);
  bool ReadKeySlice(SqlDatabase& db, std::int32_t rows);
  bool ReadDatesSlice(SqlDatabase& db, std::int32_t rows);

  BrowseOrder order_;
  std::vector<FileEntry> entries_;
  // Another order than date taken: the ids in the order, and the date taken
  // of each id read so far.
  std::vector<std::int32_t> ids_;
  QVariant lastKey_;
  bool idsComplete_ = false;
  std::vector<double> dates_;
  std::int32_t lastDatedId_ = 0;
};
