/*
 * Holds rows in a list ordered by use, with a map from each key to its list node. chain_ and
 * lookup_ must hold the same keys, so every insertion and removal changes both.
 */
#include "browse/LRUCache.h"

#include <utility>

#include <QStringList>

#include "database/clsRowFile.h"

namespace {

std::unique_ptr<LRUCache> imageCache;

}  // namespace

LRUCache* ImageCache() { return imageCache.get(); }

void CreateImageCache(std::int32_t maxSize) {
  // The old cache goes after the new one is in place, so ImageCache() called from its Cleared
  // signal already returns the new one.
  imageCache = std::make_unique<LRUCache>();
  imageCache->SetMaxSize(maxSize);
}

void DropImageCache() { imageCache.reset(); }

LRUCache::LRUCache(QObject* parent) : QObject(parent) {}

LRUCache::~LRUCache() { Clear(); }

void LRUCache::SetMaxSize(std::int32_t maxSize) {
  maxSize_ = maxSize > 0 ? maxSize : 1;
  while (Count() > maxSize_) EvictLeastRecent();
}

LRUCache::Value LRUCache::GetObject(const QString& key) {
  const auto found = lookup_.find(key);
  if (found == lookup_.end()) return nullptr;
  // splice relinks the node without moving it in memory, so the iterators in lookup_ stay valid.
  chain_.splice(chain_.begin(), chain_, found->second);
  return found->second->Item;
}

void LRUCache::AddObject(const QString& key, Value value) {
  const auto found = lookup_.find(key);
  if (found != lookup_.end()) {
    found->second->Item = std::move(value);
    chain_.splice(chain_.begin(), chain_, found->second);
    return;
  }
  // With capacity 2 and order B, A, adding C drops A and leaves C, B.
  if (Count() >= maxSize_) EvictLeastRecent();
  chain_.push_front(Node{key, std::move(value)});
  lookup_.emplace(key, chain_.begin());
}

void LRUCache::Clear() {
  lookup_.clear();
  chain_.clear();
  emit Cleared();
}

QStringList LRUCache::CacheOrder() const {
  QStringList keys;
  for (const Node& node : chain_) keys << node.Key;
  return keys;
}

void LRUCache::EvictLeastRecent() {
  if (chain_.empty()) return;
  // A copy: a subscriber may touch the cache while it is told.
  const Node last = chain_.back();
  emit ObjectEvicted(last.Key, last.Item);
  // Looked up only now, since a subscriber may have removed the row and made an earlier iterator
  // invalid.
  const auto found = lookup_.find(last.Key);
  if (found == lookup_.end()) return;
  chain_.erase(found->second);
  lookup_.erase(found);
}
