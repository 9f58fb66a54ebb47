/*
 * Checks a cache of file rows that evicts the least recently used key when it is full and reports
 * this through signals. RecordedCache connects to the signals, fills the cache and keeps what they
 * reported, so tests compare the events with the keys left. CacheOrder lists the most recent key
 * first.
 */
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "browse/LRUCache.h"
#include "database/clsRowFile.h"

namespace {

// The id is enough to tell rows apart, including a replaced row under the same key.
std::shared_ptr<clsRowFile> Row(std::int32_t id) {
  auto row = std::make_shared<clsRowFile>();
  row->ID = id;
  return row;
}

// A cache holding keys "1".."count", added in that order, that records its
// events.
struct RecordedCache {
  // The capacity is set first and the signals are connected before keys are added, so evictions
  // during filling are recorded too. With capacity 1 and two keys, "1" is already in the list when
  // the constructor ends.
  explicit RecordedCache(std::int32_t maxSize, int count = 0) {
    cache.SetMaxSize(maxSize);
    QObject::connect(&cache, &LRUCache::ObjectEvicted, [this](const QString& key, const LRUCache::Value& value) {
      evicted << key;
      // -1 marks an eviction that came without a row.
      evictedIds.push_back(value ? value->ID : -1);
    });
    QObject::connect(&cache, &LRUCache::Cleared, [this] { ++cleared; });
    for (int id = 1; id <= count; ++id) cache.AddObject(QString::number(id), Row(id));
  }
  LRUCache cache;
  QStringList evicted;
  std::vector<std::int32_t> evictedIds;
  int cleared = 0;
};

TEST(LRUCacheTest, CapacityOfOneEvictsThePreviousKeyWithItsValue) {
  RecordedCache recorded(1, 2);
  EXPECT_EQ(recorded.evicted, QStringList{"1"});
  EXPECT_EQ(recorded.evictedIds, std::vector<std::int32_t>{1});
  EXPECT_EQ(recorded.cache.Count(), 1);
  EXPECT_EQ(recorded.cache.GetObject("1"), nullptr);
  EXPECT_EQ(recorded.cache.GetObject("2")->ID, 2);
}

TEST(LRUCacheTest, AddingAHeldKeyReplacesItsValueAndMakesItMostRecent) {
  RecordedCache recorded(3, 3);
  // The order was 3, 2, 1 and becomes 1, 3, 2. The count stays at 3, so nothing is evicted until
  // "4" arrives and pushes out "2".
  recorded.cache.AddObject("1", Row(10));
  EXPECT_TRUE(recorded.evicted.isEmpty());
  EXPECT_EQ(recorded.cache.Count(), 3);
  EXPECT_EQ(recorded.cache.CacheOrder(), (QStringList{"1", "3", "2"}));
  recorded.cache.AddObject("4", Row(4));
  EXPECT_EQ(recorded.evicted, QStringList{"2"});
  EXPECT_EQ(recorded.cache.GetObject("1")->ID, 10);
}

TEST(LRUCacheTest, AMissChangesNothingAndAHitBecomesMostRecent) {
  RecordedCache recorded(3, 3);
  // A miss must not add the key or disturb the order.
  EXPECT_EQ(recorded.cache.GetObject("9"), nullptr);
  EXPECT_EQ(recorded.cache.CacheOrder(), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(recorded.cache.GetObject("1")->ID, 1);
  EXPECT_EQ(recorded.cache.CacheOrder(), (QStringList{"1", "3", "2"}));
  recorded.cache.AddObject("4", Row(4));
  EXPECT_EQ(recorded.evicted, QStringList{"2"});
}

TEST(LRUCacheTest, ShrinkingEvictsLeastRecentFirst) {
  RecordedCache recorded(5, 5);
  // Three keys have to go, one signal each, starting with the oldest.
  recorded.cache.SetMaxSize(2);
  EXPECT_EQ(recorded.evicted, (QStringList{"1", "2", "3"}));
  EXPECT_EQ(recorded.cache.CacheOrder(), (QStringList{"5", "4"}));
}

TEST(LRUCacheTest, CapacityBelowOneBecomesOne) {
  for (const std::int32_t size : {0, -5}) {
    RecordedCache recorded(3, 3);
    // A cache always keeps room for one row, so the most recent key survives even a negative
    // capacity.
    recorded.cache.SetMaxSize(size);
    EXPECT_EQ(recorded.cache.MaxSize(), 1) << size;
    EXPECT_EQ(recorded.cache.CacheOrder(), QStringList{"3"}) << size;
  }
}

TEST(LRUCacheTest, ClearRaisesClearedEvenWhenEmptyAndKeepsTheCapacity) {
  RecordedCache empty(4);
  empty.cache.Clear();
  EXPECT_EQ(empty.cleared, 1);

  RecordedCache full(4, 4);
  full.cache.Clear();
  EXPECT_EQ(full.cleared, 1);
  // Clearing is reported by its own signal alone; subscribers get no eviction for the single keys.
  EXPECT_TRUE(full.evicted.isEmpty());
  EXPECT_EQ(full.cache.Count(), 0);
  EXPECT_EQ(full.cache.MaxSize(), 4);
  EXPECT_EQ(full.cache.GetObject("1"), nullptr);
}

TEST(LRUCacheTest, DestroyingTheCacheClearsIt) {
  int cleared = 0;
  {
    // The inner scope destroys the cache while the counter it reports to still exists.
    LRUCache cache;
    QObject::connect(&cache, &LRUCache::Cleared, [&cleared] { ++cleared; });
  }
  EXPECT_EQ(cleared, 1);
}

TEST(LRUCacheTest, ASubscriberReadingTheCacheDuringEvictionSeesTheRowStillThere) {
  RecordedCache recorded(2, 2);
  std::shared_ptr<clsRowFile> seen;
  // Reads the key from inside the eviction signal. The hit would normally make "1" the most
  // recent, yet it must still be the key that is removed.
  QObject::connect(&recorded.cache, &LRUCache::ObjectEvicted,
                   [&](const QString& key, const LRUCache::Value&) { seen = recorded.cache.GetObject(key); });
  recorded.cache.AddObject("3", Row(3));
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->ID, 1);
  // The row was there during the signal only; afterwards the cache holds "2" and "3".
  EXPECT_EQ(recorded.cache.Count(), 2);
  EXPECT_EQ(recorded.cache.GetObject("1"), nullptr);
}

}  // namespace
