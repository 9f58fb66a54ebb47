#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// Number of the error Add raises for a key that is already present.
inline constexpr long kDuplicateKeyError = 457;
// Number of the error Remove raises for a missing key or position.
inline constexpr long kMissingEntryError = 5;

// A small dictionary of strings: values under text keys, kept in insertion
// order and reachable by key or by 1-based position. Keys compare without
// regard to letter case (Unicode case folding) and keep the spelling they were
// added with.
class colDynArray {
 public:
  // Appends an entry; the value is stored as its text. A key already present
  // raises kDuplicateKeyError and adds nothing.
  void Add(const QString& key, const QVariant& value);
  // Replaces the value of a key in place, or appends the entry when it is absent.
  void SetValue(const QString& key, const QVariant& value);
  // The value; empty when the key or position does not exist (never raises).
  QString Item(const QString& key) const;
  QString Item(std::int32_t position) const;
  std::int32_t Count() const;
  // The keys in insertion order, each as it was added.
  QStringList Keys() const;
  // The values in insertion order.
  QStringList Values() const;
  // Removes one entry; later positions move down by one. A missing key or
  // position raises kMissingEntryError.
  void Remove(const QString& key);
  void Remove(std::int32_t position);
  void Clear();
  bool Exists(const QString& key) const;

 private:
  struct Entry {
    QString Key;
    QString Value;
  };

  const Entry* Find(const QString& key) const;
  void RemoveAt(std::size_t index);

  std::vector<Entry> entries_;
  QHash<QString, std::size_t> index_;  // case-folded key -> position in entries_
};

// Builds a list from key/value text: line ends (CR LF) and the separator both
// end a token; blank tokens and tokens starting with "//" are skipped; every
// other token is a key (trimmed, lower case) followed by its value token as it
// stands. Returns null for a text of fewer than three tokens, a key without a
// value token or a repeated key. Never raises.
std::unique_ptr<colDynArray> ParseKeyedLines(const QString& text, const QString& separator);
