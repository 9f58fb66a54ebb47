#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QString>

// Hands out small integer ids (slots 1 .. size - 1) for text keys and takes
// over the least recently used slot when all are in use; slot 0 is never
// handed out. A browser uses the slots as places in its thumbnail list. The
// arrays are made once per Initialize, so handing out and freeing slots takes
// constant time and allocates nothing but the key text.
class clsIdManager {
 public:
  // The errors that reach the caller: number 9 with this source and text.
  static constexpr const char* kErrorSource = "IdManager";
  static constexpr long kErrorSubscript = 9;
  static constexpr const char* kNegativeSize = "Size cannot be negative";
  static constexpr const char* kSlotOutOfRange = "Subscript out of range";

  ~clsIdManager() { Clear(); }

  // Starts over with every slot free; raises error 9 for a negative size.
  void Initialize(std::int32_t size);
  // The key's slot, taking a free one (or the least recently used one) when
  // the key has none; -1 before Initialize, for a size below 2 or on failure.
  std::int32_t AddValue(const QString& key);
  // Frees the slot and forgets its key; a free slot stays as it is. Raises
  // error 9 for a slot outside 1 .. size - 1.
  void DeleteKey(std::int32_t slot);
  // The key's slot, now the most recently used; -1 when the key has none.
  std::int32_t GetIdByKey(const QString& key);
  // The key owning the slot; empty when the slot is free or out of range.
  QString KeyValue(std::int32_t slot) const;
  // Initialize again with the same size when initialised.
  void Reset();
  // Drops everything; every query then answers -1 or empty text.
  void Clear();

  std::int32_t Size() const { return size_; }

 private:
  void LinkAtHead(std::int32_t slot);
  void Unlink(std::int32_t slot);

  std::vector<QString> keys_;
  std::vector<std::int32_t> newer_;
  std::vector<std::int32_t> older_;
  std::vector<std::int32_t> free_;
  std::int32_t freeTop_ = -1;
  std::unordered_map<QString, std::int32_t> lookup_;
  std::int32_t head_ = -1;
  std::int32_t tail_ = -1;
  std::int32_t size_ = 0;
  bool initialised_ = false;
};
