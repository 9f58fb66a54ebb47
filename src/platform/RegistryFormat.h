#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/RegistryValue.h"

// The contents of a registry store file in memory, and its text form (see
// RegistryStore.h for the format).
class RegistryContents {
 public:
  struct Value {
    QString Name;
    RegistryValue Data;
  };
  struct Key {
    QString Path;
    std::vector<Value> Values;
  };

  static RegistryContents Parse(const QByteArray& text);
  QByteArray Serialize() const;

  bool HasKey(const QString& keyPath) const;
  // Adds the key and every key above it that is missing.
  void AddKey(const QString& keyPath);
  const RegistryValue* FindValue(const QString& keyPath, const QString& valueName) const;
  // Sets a value, adding its key when missing.
  void SetValue(const QString& keyPath, const QString& valueName, const RegistryValue& value);

  // A key path is one or more non-empty parts separated by backslashes.
  static bool IsValidKeyPath(const QString& keyPath);

 private:
  Key* FindKey(const QString& keyPath);
  const Key* FindKey(const QString& keyPath) const;

  std::vector<Key> keys_;
};
