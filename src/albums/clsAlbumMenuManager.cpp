/*
 * Keeps albums in a vector whose front is position 1, the most recently used. Promote is the one
 * way in, also for LoadIDList, so unique ids and the capacity are enforced in one place.
 */
#include "albums/clsAlbumMenuManager.h"

#include <algorithm>

#include <QStringList>

namespace {

auto SameId(std::int32_t albumId) {
  return [albumId](const clsRowAlbum& entry) { return entry.ID == albumId; };
}

}  // namespace

void clsAlbumMenuManager::SetMaxItems(std::int32_t value) {
  maxItems_ = value;
  DropBeyondCapacity();
}

// The test for an empty list ends the loop when the capacity is negative.
void clsAlbumMenuManager::DropBeyondCapacity() {
  while (!entries_.empty() && Count() > maxItems_) entries_.pop_back();
}

void clsAlbumMenuManager::Promote(const std::optional<clsRowAlbum>& album) {
  if (!album) return;
  // The old entry goes before the new one is added, so a known album moves up with its new name
  // and no other entry is pushed out.
  std::erase_if(entries_, SameId(album->ID));
  entries_.insert(entries_.begin(), *album);
  DropBeyondCapacity();
}

void clsAlbumMenuManager::Delete(const std::optional<clsRowAlbum>& album) {
  if (album) std::erase_if(entries_, SameId(album->ID));
}

void clsAlbumMenuManager::DeleteFromId(std::int32_t albumId) {
  if (albumId != 0) std::erase_if(entries_, SameId(albumId));
}

std::optional<clsRowAlbum> clsAlbumMenuManager::GetAlbum(std::int32_t index) const {
  if (index <= 0 || index > Count()) return std::nullopt;
  return entries_[static_cast<std::size_t>(index - 1)];
}

QString clsAlbumMenuManager::GetIDList() const {
  QStringList ids;
  for (const clsRowAlbum& entry : entries_) ids << QString::number(entry.ID);
  return ids.join(QLatin1Char(','));
}

void clsAlbumMenuManager::LoadIDList(SqlDatabase& db, const QString& idList) {
  if (idList.isEmpty()) return;
  // With a capacity of 2, "7,8,9" promotes 9, 8 and 7, which drops 9 and leaves 7, 8. A repeated
  // id keeps its first place in the text.
  const QStringList parts = idList.split(QLatin1Char(','));
  entries_.clear();
  // Promoting from the last part to the first leaves the first part on top.
  for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
    bool numeric = false;
    const std::int32_t albumId = part->trimmed().toInt(&numeric);
    if (numeric && albumId > 0) Promote(ReadAlbum(db, albumId));
  }
}
