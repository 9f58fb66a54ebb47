#pragma once

#include <cstdint>
#include <vector>

#include "browse/FileEntry.h"

class SqlDatabase;

// Rows read from the library per block while a browser loads its entries.
inline constexpr std::int32_t kEntryBlockRows = 5000;

// Every file of the album (of the library for album 0) as (id, date taken),
// oldest first, files without a date before all others; empty when there is
// none or the list cannot be read.
std::vector<FileEntry> LoadFileEntries(SqlDatabase& db, std::int32_t albumId);

// The entries whose file id is among the ids (ascending), in their order.
std::vector<FileEntry> KeepMatchingEntries(const std::vector<FileEntry>& entries,
                                           const std::vector<std::int32_t>& sortedIds);
