/*
 * Partitions around the middle entry with two indexes moving towards each other, then loops on the
 * longer part instead of recursing into it.
 */
#include "browse/SortFileEntries.h"

#include <utility>

namespace {

bool Before(const FileEntry& a, const FileEntry& b) {
  return a.Date < b.Date || (a.Date == b.Date && a.FileId < b.FileId);
}

}  // namespace

void SortFileEntries(FileEntry* entries, std::int32_t first, std::int32_t last, bool ascending) {
  const auto sortsBefore = [ascending](const FileEntry& a, const FileEntry& b) {
    return ascending ? Before(a, b) : Before(b, a);
  };
  while (first < last) {
    // A copy, because the swaps below can move the entry it came from.
    const FileEntry pivot = entries[first + (last - first) / 2];
    std::int32_t i = first;
    std::int32_t j = last;
    while (i <= j) {
      while (sortsBefore(entries[i], pivot)) ++i;
      while (sortsBefore(pivot, entries[j])) --j;
      if (i <= j) {
        std::swap(entries[i], entries[j]);
        ++i;
        --j;
      }
    }
    // Here j < i: first..j holds nothing after the pivot, i..last nothing before it, and an entry
    // between them is already in place.
    if (j - first < last - i) {
      if (first < j) SortFileEntries(entries, first, j, ascending);
      first = i;
    } else {
      if (i < last) SortFileEntries(entries, i, last, ascending);
      last = j;
    }
  }
}
