/*
 * Checks SortFileEntries, which sorts part of an array in place by date and then by file id,
 * against std::sort with the same ordering. Generated lists of up to 20000 entries go through both
 * sorts in both directions and must come out identical. Two small hand-written lists then pin down
 * the range bounds, which are both inclusive, and the order of ties.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browse/SortFileEntries.h"

namespace {

bool SameEntries(const std::vector<FileEntry>& a, const std::vector<FileEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const FileEntry& x, const FileEntry& y) { return x.FileId == y.FileId && x.Date == y.Date; });
}

// Descending swaps the operands instead of negating the ascending test: a negated test would hold
// for an entry compared with itself, which std::sort does not allow. Ids differ within a list, so
// there is just one correct order and the two sorts can be compared entry by entry.
std::vector<FileEntry> ReferenceSort(std::vector<FileEntry> entries, bool ascending) {
  std::sort(entries.begin(), entries.end(), [ascending](const FileEntry& a, const FileEntry& b) {
    const bool before = a.Date < b.Date || (a.Date == b.Date && a.FileId < b.FileId);
    const bool after = b.Date < a.Date || (b.Date == a.Date && b.FileId < a.FileId);
    return ascending ? before : after;
  });
  return entries;
}

// Dates drawn from few values, zero (no date) among them, so that equal dates
// are common.
std::vector<FileEntry> RandomEntries(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> day(0, 40);
  std::vector<FileEntry> entries(count);
  for (int i = 0; i < count; ++i) {
    entries[i].FileId = i + 1;
    const int d = day(random);
    // Five of the 41 draws give no date and the others give 36 different dates: d = 5 gives
    // 40005.5, d = 6 gives 40006.
    entries[i].Date = d < 5 ? 0 : 40000 + d + (d % 3) * 0.25;
  }
  std::shuffle(entries.begin(), entries.end(), random);
  return entries;
}

struct SortCase {
  std::string name;
  std::vector<FileEntry> entries;
};

std::vector<SortCase> Cases() {
  std::vector<SortCase> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"one", {{7, 40000}}});
  for (const int count : {2, 3, 17, 1000, 20000}) {
    const std::vector<FileEntry> random = RandomEntries(count, static_cast<unsigned>(count));
    const std::vector<FileEntry> sorted = ReferenceSort(random, true);
    std::vector<FileEntry> reversed(sorted.rbegin(), sorted.rend());
    std::vector<FileEntry> equal(count);
    for (int i = 0; i < count; ++i) equal[i] = FileEntry{count - i, 0};
    std::vector<FileEntry> equalDates(count);
    // 7919 is prime and divides none of the counts, so the ids are a permutation of 1 to count;
    // with 17 they begin 1, 15, 12.
    for (int i = 0; i < count; ++i) equalDates[i] = FileEntry{(i * 7919) % count + 1, 41000.5};
    const std::string n = std::to_string(count);
    cases.push_back({"random " + n, random});
    cases.push_back({"sorted " + n, sorted});
    cases.push_back({"reverse-sorted " + n, reversed});
    cases.push_back({"all without date " + n, equal});
    cases.push_back({"all one date " + n, equalDates});
  }
  return cases;
}

TEST(SortFileEntriesTest, AgreesWithAReferenceSortBothWays) {
  for (const SortCase& c : Cases()) {
    for (const bool ascending : {true, false}) {
      std::vector<FileEntry> entries = c.entries;
      // The last index is inclusive, so an empty list would give -1; it is compared without a
      // call.
      if (!entries.empty())
        SortFileEntries(entries.data(), 0, static_cast<std::int32_t>(entries.size()) - 1, ascending);
      EXPECT_TRUE(SameEntries(entries, ReferenceSort(c.entries, ascending)))
          << c.name << (ascending ? " ascending" : " descending");
    }
  }
}

TEST(SortFileEntriesTest, SortsOnlyTheGivenPart) {
  std::vector<FileEntry> entries{{1, 5}, {2, 9}, {3, 8}, {4, 7}, {5, 1}};
  SortFileEntries(entries.data(), 1, 3, true);
  const std::vector<FileEntry> expected{{1, 5}, {4, 7}, {3, 8}, {2, 9}, {5, 1}};
  EXPECT_TRUE(SameEntries(entries, expected));
}

TEST(SortFileEntriesTest, FilesWithoutDateComeFirstThenEqualDatesByIncreasingId) {
  std::vector<FileEntry> entries{{9, 40001}, {4, 0}, {3, 40001}, {8, 40000.5}, {2, 0}};
  SortFileEntries(entries.data(), 0, 4, true);
  const std::vector<FileEntry> expected{{2, 0}, {4, 0}, {8, 40000.5}, {3, 40001}, {9, 40001}};
  EXPECT_TRUE(SameEntries(entries, expected));
}

}  // namespace
