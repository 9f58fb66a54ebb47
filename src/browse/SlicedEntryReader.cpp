/*
 * Reads a browser's entries in blocks of rows. In date order each block brings ids and dates
 * together and goes straight into entries_. For other keys the ids are collected in order first,
 * then the dates by ascending id, and the last step joins the two. FirstPage has to come first,
 * ReadSlice is repeated until it returns true, and TakeAll then hands the list over.
 */
#include "browse/SlicedEntryReader.h"

#include "database/FileOrder.h"

namespace {

void Append(std::vector<FileEntry>& entries, const std::vector<DatedFileId>& files) {
  entries.reserve(entries.size() + files.size());
  for (const DatedFileId& file : files) entries.push_back({file.Id, file.DateTaken});
}

}  // namespace

std::vector<FileEntry> SlicedEntryReader::FirstPage(SqlDatabase& db, std::int32_t rows) {
  entries_.clear();
  if (order_.Key == FileSortKey::DateTaken) {
    Append(entries_, ReadFilesByDateTaken(db, order_.Ascending, nullptr, rows));
    return entries_;
  }
  FileOrderSlice slice = ReadFileOrderSlice(db, order_.Key, order_.Ascending, QVariant(), 0, rows);
  ids_ = std::move(slice.Ids);
  lastKey_ = slice.LastKey;
  // A short block marks the end. When the total is an exact multiple of rows, one more, empty
  // block is needed to tell.
  idsComplete_ = static_cast<std::int32_t>(ids_.size()) < rows;
  // The first page's dates, each from the index of ids and dates.
  std::vector<FileEntry> page;
  for (const std::int32_t id : ids_) {
    // Asking for one file after id - 1 yields id itself if it is there, otherwise the next higher
    // one, hence the comparison below.
    const std::vector<DatedFileId> dated = ReadFileDatesAfter(db, id - 1, 1);
    page.push_back({id, !dated.empty() && dated.front().Id == id ? dated.front().DateTaken : 0});
  }
  return page;
}

bool SlicedEntryReader::ReadSlice(SqlDatabase& db, std::int32_t rows) {
  if (order_.Key == FileSortKey::DateTaken) return ReadDateTakenSlice(db, rows);
  if (!idsComplete_) {
    idsComplete_ = ReadKeySlice(db, rows);
    // Never finished at this point, even with all ids read, because the dates are still to come.
    return false;
  }
  if (!ReadDatesSlice(db, rows)) return false;
  entries_.clear();
  entries_.reserve(ids_.size());
  for (const std::int32_t id : ids_) {
    // An id beyond the end of the date table has no date read and gets 0.
    const bool dated = id >= 0 && static_cast<std::size_t>(id) < dates_.size();
    entries_.push_back({id, dated ? dates_[id] : 0});
  }
  ids_ = {};
  dates_ = {};
  return true;
}

std::vector<FileEntry> SlicedEntryReader::TakeAll() { return std::move(entries_); }

bool SlicedEntryReader::ReadDateTakenSlice(SqlDatabase& db, std::int32_t rows) {
  if (entries_.empty()) return true;
  // The next block continues after both date and id, since several files can share one date.
  const DatedFileId last{entries_.back().FileId, entries_.back().Date};
  const std::vector<DatedFileId> slice = ReadFilesByDateTaken(db, order_.Ascending, &last, rows);
  Append(entries_, slice);
  return static_cast<std::int32_t>(slice.size()) < rows;
}

bool SlicedEntryReader::ReadKeySlice(SqlDatabase& db, std::int32_t rows) {
  if (ids_.empty()) return true;
  // The last id again separates files with equal keys.
  FileOrderSlice slice = ReadFileOrderSlice(db, order_.Key, order_.Ascending, lastKey_, ids_.back(), rows);
  ids_.insert(ids_.end(), slice.Ids.begin(), slice.Ids.end());
  lastKey_ = slice.LastKey;
  return static_cast<std::int32_t>(slice.Ids.size()) < rows;
}

bool SlicedEntryReader::ReadDatesSlice(SqlDatabase& db, std::int32_t rows) {
  const std::vector<DatedFileId> slice = ReadFileDatesAfter(db, lastDatedId_, rows);
  for (const DatedFileId& file : slice) {
    if (file.Id < 0) continue;
    // The table is indexed by file id with 0 in the gaps: ids 3 and 7 make it 8 long.
    if (static_cast<std::size_t>(file.Id) >= dates_.size()) dates_.resize(static_cast<std::size_t>(file.Id) + 1, 0);
    dates_[file.Id] = file.DateTaken;
  }
  if (!slice.empty()) lastDatedId_ = slice.back().Id;
  return static_cast<std::int32_t>(slice.size()) < rows;
}
