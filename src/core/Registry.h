#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QVariant>

#include "platform/RegistryStore.h"

// Registry routines over the current user's settings store (platform/RegistryStore.h).
// Key paths use backslashes between their parts; value names are never empty.
// None of them raises.

// True when the key can be opened.
bool KeyExists(const QString& keyPath, RegistryHive hive = RegistryHive::CurrentUser);

// True when the key exists or was created.
bool EnsureKey(const QString& keyPath, RegistryHive hive = RegistryHive::CurrentUser);

// Writes a value into an existing key (a missing key fails; nothing is created).
// A string value is stored as value.toString(); a number value must convert to a
// 32-bit integer (integer text or a number within range), otherwise nothing is written.
bool WriteValue(const QString& keyPath, const QString& valueName, const QVariant& value, RegValueType type,
                RegistryHive hive = RegistryHive::CurrentUser);

// The stored value; nothing when the key or value is missing or unreadable.
std::optional<RegistryValue> ReadValue(const QString& keyPath, const QString& valueName,
                                       RegistryHive hive = RegistryHive::CurrentUser);

// Sets target from a number value, or from a string value holding a decimal
// 32-bit integer (surrounding spaces allowed); true when it did. Otherwise the
// target is left unchanged.
bool ReadNumber(const QString& keyPath, const QString& valueName, std::int32_t& target);

// Sets target from a string value, or from a number value as its decimal text;
// true when it did. Otherwise the target is left unchanged.
bool ReadString(const QString& keyPath, const QString& valueName, QString& target);
