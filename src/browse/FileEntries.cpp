/*
 * Loads the file ids and dates of an album into memory, sorted by date, and filters such lists by
 * a set of ids. Rows are read from the statement in fixed blocks and appended to the result, which
 * is sorted once when complete. A filtered list keeps the order of the list it came from.
 */
#include "browse/FileEntries.h"

#include <array>
#include <memory>

#include <QString>

#include "browse/SortFileEntries.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"

namespace {

// Reads up to one block of rows; the number read.
std::int32_t ReadBlock(SqlStatement& list, std::array<FileEntry, kEntryBlockRows>& block) {
  std::int32_t rows = 0;
  // The row is read before stepping, so when a block is full the statement already stands on the
  // first row of the next one.
  while (rows < kEntryBlockRows && list.HasRow()) {
    block[rows].FileId = list.ColumnInt(0);
    // A missing date becomes 0.
    block[rows].Date = list.IsNull(1) ? 0 : list.ColumnDouble(1);
    ++rows;
    list.Step();
  }
  return rows;
}

}  // namespace

std::vector<FileEntry> LoadFileEntries(SqlDatabase& db, std::int32_t albumId) {
  std::vector<FileEntry> entries;
  try {
    const std::unique_ptr<SqlStatement> list = OpenFileIdList(db, QStringLiteral("dateTaken"), albumId);
    if (!list) return entries;
    entries.reserve(kEntryBlockRows);
    auto block = std::make_unique<std::array<FileEntry, kEntryBlockRows>>();
    while (list->HasRow()) {
      const std::int32_t rows = ReadBlock(*list, *block);
      while (entries.size() + rows > entries.capacity()) entries.reserve(entries.capacity() * 2);
      entries.insert(entries.end(), block->begin(), block->begin() + rows);
    }
  } catch (...) {
    // Rows read before the failure are dropped, so callers never get part of an album.
    return {};
  }
  entries.shrink_to_fit();
  // The last index is inclusive and would be -1 for an empty list.
  if (!entries.empty()) SortFileEntries(entries.data(), 0, static_cast<std::int32_t>(entries.size()) - 1, true);
  return entries;
}

std::vector<FileEntry> KeepMatchingEntries(const std::vector<FileEntry>& entries,
                                           const std::vector<std::int32_t>& sortedIds) {
  std::vector<FileEntry> kept;
  if (sortedIds.empty()) return kept;
  // The ids must be ascending for the two ends to be the range. Ids 4 and 9 give six flags, with
  // the first and last set.
  const std::int32_t lowest = sortedIds.front();
  const std::int32_t highest = sortedIds.back();
  // One flag per id in the range the ids span.
  std::vector<bool> matches(static_cast<std::size_t>(highest - lowest) + 1, false);
  for (const std::int32_t id : sortedIds) matches[id - lowest] = true;
  for (const FileEntry& entry : entries) {
    // The range is tested first, as an id outside it would index past the flags.
    if (entry.FileId >= lowest && entry.FileId <= highest && matches[entry.FileId - lowest]) kept.push_back(entry);
  }
  return kept;
}
