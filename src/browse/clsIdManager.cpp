/*
 * Keeps a stack of free slots and a doubly linked list of used ones, which runs from head_ (most
 * recent) to tail_ (least recent) through newer_ and older_, with -1 as the end. lookup_ leads
 * from a key to its slot and keys_ leads back. Each slot from 1 up is either on the stack or in
 * the list with its key in both maps, and a change must keep all of these in step.
 */
#include "browse/clsIdManager.h"

#include "shared/Exceptions.h"

void clsIdManager::Initialize(std::int32_t size) {
  if (size < 0) RaiseError(kErrorSubscript, QLatin1String(kErrorSource), QLatin1String(kNegativeSize));
  Clear();
  size_ = size;
  if (size >= 2) {
    keys_.assign(size, QString());
    newer_.assign(size, -1);
    older_.assign(size, -1);
    // One place per usable slot: size 4 stacks 3, 2, 1, so new keys get slots 1, 2 and 3, and a
    // fourth takes over the least recently used.
    free_.assign(size - 1, 0);
    // Slot 1 ends on top of the stack, so it is handed out first.
    for (std::int32_t slot = size - 1; slot >= 1; --slot) free_[++freeTop_] = slot;
  }
  initialised_ = true;
}

std::int32_t clsIdManager::AddValue(const QString& key) {
  if (!initialised_ || size_ <= 1 || key.isEmpty()) return -1;
  // A hit also makes the slot the most recently used.
  std::int32_t slot = GetIdByKey(key);
  if (slot != -1) return slot;
  if (freeTop_ < 0) {
    // With the stack empty every usable slot is linked, so tail_ is valid. The old key must leave
    // lookup_ while keys_ still holds it.
    slot = tail_;
    lookup_.erase(keys_[slot]);
    Unlink(slot);
  } else {
    slot = free_[freeTop_--];
  }
  keys_[slot] = key;
  lookup_.emplace(key, slot);
  LinkAtHead(slot);
  return slot;
}

void clsIdManager::DeleteKey(std::int32_t slot) {
  if (slot <= 0 || slot >= size_) {
    RaiseError(kErrorSubscript, QLatin1String(kErrorSource), QLatin1String(kSlotOutOfRange));
  }
  if (keys_[slot].isEmpty()) return;
  lookup_.erase(keys_[slot]);
  Unlink(slot);
  keys_[slot].clear();
  free_[++freeTop_] = slot;
}

std::int32_t clsIdManager::GetIdByKey(const QString& key) {
  if (key.isEmpty() || !initialised_ || size_ <= 1) return -1;
  const auto found = lookup_.find(key);
  if (found == lookup_.end()) return -1;
  const std::int32_t slot = found->second;
  if (slot != head_) {
    Unlink(slot);
    LinkAtHead(slot);
  }
  return slot;
}

QString clsIdManager::KeyValue(std::int32_t slot) const {
  // Checked against keys_ rather than size_, because a size of 1 leaves the array empty.
  if (slot < 0 || slot >= static_cast<std::int32_t>(keys_.size())) return QString();
  return keys_[slot];
}

void clsIdManager::Reset() {
  // size_ is passed by value, so it survives the Clear inside Initialize.
  if (initialised_) Initialize(size_);
}

void clsIdManager::Clear() {
  keys_.clear();
  newer_.clear();
  older_.clear();
  free_.clear();
  lookup_.clear();
  freeTop_ = head_ = tail_ = -1;
  size_ = 0;
  initialised_ = false;
}

void clsIdManager::LinkAtHead(std::int32_t slot) {
  newer_[slot] = -1;
  older_[slot] = head_;
  if (head_ == -1) {
    tail_ = slot;
  } else {
    newer_[head_] = slot;
  }
  head_ = slot;
}

void clsIdManager::Unlink(std::int32_t slot) {
  const std::int32_t newer = newer_[slot];
  const std::int32_t older = older_[slot];
  if (newer == -1) {
    head_ = older;
  } else {
    older_[newer] = older;
  }
  if (older == -1) {
    tail_ = newer;
  } else {
    newer_[older] = newer;
  }
  newer_[slot] = older_[slot] = -1;
}
