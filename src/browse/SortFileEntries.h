#pragma once

#include <cstdint>

#include "browse/FileEntry.h"

// Sorts entries[first..last] in place by (Date, FileId): ascending puts the
// smaller keys first, so files without a date (0) come before every dated one
// and equal dates follow increasing ids. A quicksort that recurses into the
// shorter part only, so its depth stays logarithmic.
void SortFileEntries(FileEntry* entries, std::int32_t first, std::int32_t last, bool ascending);
