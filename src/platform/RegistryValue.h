#pragma once

#include <cstdint>
#include <utility>

#include <QString>

// One value of the settings store: a text or a 32-bit number (see
// RegistryStore.h for how the store keeps them).
enum class RegValueType { String, Number };

struct RegistryValue {
  RegValueType Type = RegValueType::String;
  QString Text;             // the data of a string value
  std::int32_t Number = 0;  // the data of a number value

  static RegistryValue FromText(QString text) { return {RegValueType::String, std::move(text), 0}; }
  static RegistryValue FromNumber(std::int32_t number) { return {RegValueType::Number, {}, number}; }
  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};
