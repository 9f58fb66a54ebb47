#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "database/AlbumRecords.h"

class SqlDatabase;

// The albums behind the View menu, most recently used first, each album id at
// most once. An entry keeps the album as it was promoted (id and name at that
// moment); a rename made elsewhere shows only once the album is promoted again.
// The list lives in memory only.
class clsAlbumMenuManager {
 public:
  std::int32_t MaxItems() const { return maxItems_; }
  // A new capacity; the least recently used entries beyond it go.
  void SetMaxItems(std::int32_t value);
  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

  // Moves the album to position 1, adding it when absent; the last entry goes
  // when the list then holds more than the capacity. None does nothing.
  void Promote(const std::optional<clsRowAlbum>& album);
  // Removes the album's entry; none or an absent album does nothing.
  void Delete(const std::optional<clsRowAlbum>& album);
  // Removes the entry of the album id; 0 or an absent id does nothing.
  void DeleteFromId(std::int32_t albumId);
  // The album at a 1-based position; none out of range.
  std::optional<clsRowAlbum> GetAlbum(std::int32_t index) const;

  // The album ids from position 1 on, joined by ","; empty for no entry.
  QString GetIDList() const;
  // Replaces the entries by the albums a GetIDList text names, in its order,
  // skipping parts that name no album of the library; the first ones of the
  // text stay when it names more than the capacity. An empty text does nothing.
  void LoadIDList(SqlDatabase& db, const QString& idList);

  void Clear() { entries_.clear(); }

 private:
  void DropBeyondCapacity();

  std::vector<clsRowAlbum> entries_;
  std::int32_t maxItems_ = 15;
};
