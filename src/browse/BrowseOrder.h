#pragma once

#include <cstdint>
#include <vector>

#include "browse/FileEntry.h"
#include "database/FileOrder.h"

class SqlDatabase;

// The order a browser lists its files in. The default, date taken ascending,
// is the order every browser had before it could be chosen.
struct BrowseOrder {
  FileSortKey Key = FileSortKey::DateTaken;
  bool Ascending = true;
  bool operator==(const BrowseOrder&) const = default;
};

// The kinds of browser that keep an order of their own in the settings.
enum class BrowserKind { AllFiles, Album };
inline BrowserKind BrowserKindOf(std::int32_t albumId) {
  return albumId > 0 ? BrowserKind::Album : BrowserKind::AllFiles;
}

// The stored order of the kind; the default when none is stored or the stored
// value is not one of the orders.
BrowseOrder LoadBrowseOrder(BrowserKind kind);
// Stores the kind's order; false when the settings could not be written.
bool SaveBrowseOrder(BrowserKind kind, const BrowseOrder& order);

// Puts the entries in the order. Date taken is sorted in place (the files
// without a date first when ascending); every other key follows the library's
// index of that key, which is read whole. Entries whose file the library no
// longer lists keep their relative place at the end. False when the library's
// order could not be read: the entries are then left as they were.
bool ApplyBrowseOrder(SqlDatabase& db, const BrowseOrder& order, std::vector<FileEntry>& entries);

// Puts the entries in the order the ids give (the ids of every file that may
// be among them); entries missing from the ids follow in their present order.
void OrderEntriesLike(const std::vector<std::int32_t>& orderedIds, std::vector<FileEntry>& entries);
