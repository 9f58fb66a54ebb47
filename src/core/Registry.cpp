/*
 * Passes registry access to the store behind CurrentRegistry() and converts between the callers'
 * types and the two stored kinds, text and number. Writing checks a number before the store is
 * touched. ReadNumber and ReadString both go through ReadValue and accept either kind, so a number
 * kept as text can still be read as a number.
 */
#include "core/Registry.h"

#include <limits>

namespace {

// Converts in 64 bits and checks the range afterwards, so "2147483648" is refused instead of
// wrapping to a negative number.
std::optional<std::int32_t> ToNumber(const QVariant& value) {
  bool ok = false;
  const qlonglong number =
      value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok, 10) : value.toLongLong(&ok);
  if (!ok || number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace

bool KeyExists(const QString& keyPath, RegistryHive hive) { return CurrentRegistry().KeyExists(hive, keyPath); }

bool EnsureKey(const QString& keyPath, RegistryHive hive) { return CurrentRegistry().CreateKey(hive, keyPath); }

bool WriteValue(const QString& keyPath, const QString& valueName, const QVariant& value, RegValueType type,
                RegistryHive hive) {
  if (type == RegValueType::String) {
    return CurrentRegistry().Write(hive, keyPath, valueName, RegistryValue::FromText(value.toString()));
  }
  const std::optional<std::int32_t> number = ToNumber(value);
  return number && CurrentRegistry().Write(hive, keyPath, valueName, RegistryValue::FromNumber(*number));
}

std::optional<RegistryValue> ReadValue(const QString& keyPath, const QString& valueName, RegistryHive hive) {
  return CurrentRegistry().Read(hive, keyPath, valueName);
}

bool ReadNumber(const QString& keyPath, const QString& valueName, std::int32_t& target) {
  const std::optional<RegistryValue> value = ReadValue(keyPath, valueName);
  if (!value) {
    return false;
  }
  if (value->Type == RegValueType::Number) {
    target = value->Number;
    return true;
  }
  // Settings are written as text, so this is their usual path: " 5 " sets target to 5, while "abc"
  // leaves it untouched and gives false.
  const std::optional<std::int32_t> number = ToNumber(value->Text);
  if (number) {
    target = *number;
  }
  return number.has_value();
}

bool ReadString(const QString& keyPath, const QString& valueName, QString& target) {
  const std::optional<RegistryValue> value = ReadValue(keyPath, valueName);
  if (!value) {
    return false;
  }
  target = value->Type == RegValueType::Number ? QString::number(value->Number) : value->Text;
  return true;
}
