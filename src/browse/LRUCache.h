#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <QHash>
#include <QObject>
#include <QString>

class clsRowFile;

// A cache of file rows, keyed by the decimal text of the file id, that drops the least recently used row when it
// is full. Every removal for room is announced by ObjectEvicted and every
// emptying by Cleared, so that the browsers can free or reset the thumbnail
// slots of those files. Every operation but Clear and shrinking MaxSize takes
// constant time.
class LRUCache : public QObject {
  Q_OBJECT

 public:
  using Value = std::shared_ptr<clsRowFile>;

  explicit LRUCache(QObject* parent = nullptr);
  // Clears, so that subscribers see Cleared.
  ~LRUCache() override;

  std::int32_t MaxSize() const { return maxSize_; }
  // Values of 0 or less become 1; evicts the least recently used rows while
  // more are held than the new capacity.
  void SetMaxSize(std::int32_t maxSize);
  std::int32_t Count() const { return static_cast<std::int32_t>(lookup_.size()); }

  // The row of the key, which becomes the most recently used; none (changing
  // nothing) when the key is absent.
  Value GetObject(const QString& key);
  // Replaces the row of a held key, or adds the key after evicting the least
  // recently used row when full; either way the key becomes the most recent.
  void AddObject(const QString& key, Value value);
  // Drops every row, then raises Cleared; the capacity stays.
  void Clear();

  // Keys from the most to the least recently used.
  QStringList CacheOrder() const;

 signals:
  // Raised before the row leaves the cache.
  void ObjectEvicted(const QString& key, const LRUCache::Value& value);
  void Cleared();

 private:
  struct Node {
    QString Key;
    Value Item;
  };
  using Chain = std::list<Node>;

  void EvictLeastRecent();

  Chain chain_;  // front: most recently used
  std::unordered_map<QString, Chain::iterator> lookup_;
  std::int32_t maxSize_ = 1;
};

// The browsers' one image cache, with the capacity of the ImageCacheSize
// setting: none until CreateImageCache, which replaces any cache before it
// (whose subscribers see it cleared), as DropImageCache drops it.
LRUCache* ImageCache();
void CreateImageCache(std::int32_t maxSize);
void DropImageCache();
