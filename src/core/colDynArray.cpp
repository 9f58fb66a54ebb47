/*
 * Keeps entries in the order they were added, plus an index from case-folded key to position, so
 * that a value can be reached by either. Both must change together. Positions in the index start
 * at 0, while callers count from 1. Reading an absent entry gives an empty string, whereas
 * removing one or adding a duplicate key raises an error.
 */
#include "core/colDynArray.h"

#include "shared/Exceptions.h"

namespace {

const QString kSource = QStringLiteral("colDynArray");

// Every index access must go through this, so that "Title" and "TITLE" are one key; Keys() still
// returns the spelling first added.
QString IndexKey(const QString& key) { return key.toCaseFolded(); }

}  // namespace

void colDynArray::Add(const QString& key, const QVariant& value) {
  if (Exists(key)) {
    RaiseError(kDuplicateKeyError, kSource, QStringLiteral("Key is already in the list: ") + key);
  }
  // The size before the append is the position the new entry is about to get, so this line must
  // come first.
  index_.insert(IndexKey(key), entries_.size());
  entries_.push_back(Entry{key, value.toString()});
}

void colDynArray::SetValue(const QString& key, const QVariant& value) {
  const auto found = index_.constFind(IndexKey(key));
  if (found == index_.constEnd()) {
    Add(key, value);
    return;
  }
  // Only the value is replaced; the entry keeps its place and the spelling of its key.
  entries_[*found].Value = value.toString();
}

QString colDynArray::Item(const QString& key) const {
  const Entry* entry = Find(key);
  return entry ? entry->Value : QString();
}

QString colDynArray::Item(std::int32_t position) const {
  if (position < 1 || position > Count()) {
    return {};
  }
  return entries_[static_cast<std::size_t>(position - 1)].Value;
}

std::int32_t colDynArray::Count() const { return static_cast<std::int32_t>(entries_.size()); }

QStringList colDynArray::Keys() const {
  QStringList keys;
  keys.reserve(Count());
  for (const Entry& entry : entries_) {
    keys.append(entry.Key);
  }
  return keys;
}

QStringList colDynArray::Values() const {
  QStringList values;
  values.reserve(Count());
  for (const Entry& entry : entries_) {
    values.append(entry.Value);
  }
  return values;
}

void colDynArray::Remove(const QString& key) {
  const auto found = index_.constFind(IndexKey(key));
  if (found == index_.constEnd()) {
    RaiseError(kMissingEntryError, kSource, QStringLiteral("Key is not in the list: ") + key);
  }
  RemoveAt(*found);
}

void colDynArray::Remove(std::int32_t position) {
  if (position < 1 || position > Count()) {
    RaiseError(kMissingEntryError, kSource,
               QStringLiteral("Position is not in the list: ") + QString::number(position));
  }
  RemoveAt(static_cast<std::size_t>(position - 1));
}

void colDynArray::Clear() {
  entries_.clear();
  index_.clear();
}

bool colDynArray::Exists(const QString& key) const { return Find(key) != nullptr; }

// The pointer leads into entries_, so use it before the list changes again.
const colDynArray::Entry* colDynArray::Find(const QString& key) const {
  const auto found = index_.constFind(IndexKey(key));
  return found == index_.constEnd() ? nullptr : &entries_[*found];
}

void colDynArray::RemoveAt(std::size_t index) {
  // The index entry goes first, while the key can still be read from the entry about to be erased.
  index_.remove(IndexKey(entries_[index].Key));
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  for (auto it = index_.begin(); it != index_.end(); ++it) {
    // Later entries have moved down by one. Removing index 1 of three leaves the stored 0 alone
    // and turns 2 into 1.
    if (*it > index) {
      --*it;
    }
  }
}
