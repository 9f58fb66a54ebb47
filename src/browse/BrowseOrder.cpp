/*
 * Keeps each browser kind's order as one number in the settings and arranges file entries by an
 * order. Date taken is sorted from the dates the entries already carry; other keys take the
 * library's ordered ids, turn them into a table of places and sort the entries by place.
 */
#include "browse/BrowseOrder.h"

#include <algorithm>
#include <limits>

#include <QString>

#include "browse/SortFileEntries.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

// Stored as the key's number times two, plus one when descending.
std::int32_t StoredValue(const BrowseOrder& order) {
  // Key number 3 gives 6 ascending and 7 descending. LoadBrowseOrder reverses this by halving, so
  // renumbering the keys changes what stored values mean.
  return static_cast<std::int32_t>(order.Key) * 2 + (order.Ascending ? 0 : 1);
}

int SettingName(BrowserKind kind) {
  return kind == BrowserKind::Album ? ConstId::SettingBrowseOrderAlbums : ConstId::SettingBrowseOrderAllFiles;
}

}  // namespace

BrowseOrder LoadBrowseOrder(BrowserKind kind) {
  std::int32_t value = 0;
  if (!ReadNumber(SettingsKeyPath(), GetConst(SettingName(kind)), value)) return {};
  // Checked before the cast, so that only numbers of existing keys become a FileSortKey.
  if (value < 0 || value >= kFileSortKeyCount * 2) return {};
  return {static_cast<FileSortKey>(value / 2), value % 2 == 0};
}

bool SaveBrowseOrder(BrowserKind kind, const BrowseOrder& order) {
  return WriteValue(SettingsKeyPath(), GetConst(SettingName(kind)), QString::number(StoredValue(order)),
                    RegValueType::String);
}

void OrderEntriesLike(const std::vector<std::int32_t>& orderedIds, std::vector<FileEntry>& entries) {
  if (entries.empty()) return;
  std::int32_t maxId = 0;
  for (const FileEntry& entry : entries) maxId = std::max(maxId, entry.FileId);
  // Place of each id in the order; ids it does not hold sort last.
  constexpr std::int32_t kUnplaced = std::numeric_limits<std::int32_t>::max();
  // Indexed by file id, hence one more than the largest: entries 7 and 9 need ten places.
  std::vector<std::int32_t> place(static_cast<std::size_t>(maxId) + 1, kUnplaced);
  for (std::size_t i = 0; i < orderedIds.size(); ++i) {
    const std::int32_t id = orderedIds[i];
    // Ids above the largest entry id have no slot and match no entry.
    if (id >= 0 && id <= maxId) place[id] = static_cast<std::int32_t>(i);
  }
  const auto placeOf = [&place](std::int32_t id) { return id >= 0 ? place[id] : kUnplaced; };
  // Unplaced entries compare equal, so only a stable sort keeps their present order.
  std::stable_sort(entries.begin(), entries.end(), [&placeOf](const FileEntry& a, const FileEntry& b) {
    return placeOf(a.FileId) < placeOf(b.FileId);
  });
}

bool ApplyBrowseOrder(SqlDatabase& db, const BrowseOrder& order, std::vector<FileEntry>& entries) {
  if (entries.empty()) return true;
  if (order.Key == FileSortKey::DateTaken) {
    SortFileEntries(entries.data(), 0, static_cast<std::int32_t>(entries.size()) - 1, order.Ascending);
    return true;
  }
  const std::vector<std::int32_t> ids = ReadFileOrder(db, order.Key, order.Ascending);
  // There are entries to sort here, so an empty list counts as a failed read.
  if (ids.empty()) return false;
  OrderEntriesLike(ids, entries);
  return true;
}
