#pragma once

#include <cstdint>
#include <span>

#include <QString>

#include "core/ApplicationState.h"

// The persisted settings, one row each, as SettingList.inc declares them. Each
// is one value under the program's key (constant 100), named by its constant;
// the program writes every value as text. Loading reads the value into its
// Settings field through the row's load rule; a missing or unreadable value
// leaves the field as it was (the default set at start-up). Saving writes the
// new value and copies it into the field only when the write succeeded, and
// returns that result.
//
// The database password is stored under the value name "DatabasePassword"
// (kDatabasePasswordValueName); its start-up default is constant 71.

// Constant 100: the key the settings live under.
QString SettingsKeyPath();

enum class SettingId {
#define NUMBER_SETTING(field, valueName, defaultValue, rule, lowest, highest) field,
#define TEXT_SETTING(field, valueNameConst, valueName) field,
#include "core/SettingList.inc"
#undef NUMBER_SETTING
#undef TEXT_SETTING
};

// What a stored number goes through on loading.
enum class LoadRule {
  AsStored,
  // A value above the row's highest loads as the highest; there is no lower bound.
  CapAtHighest,
  // A value outside lowest..highest loads as the nearer end.
  ClampToRange,
  // A value below the row's lowest is ignored: the field keeps its value.
  IgnoreBelowLowest,
};

struct SettingRow {
  SettingId Id;
  // The constant that names the stored value; 0 when ValueName names it.
  int ValueNameConst;
  const char* ValueName;
  // The field the value loads into: a number or a text.
  std::int32_t SettingsData::*Number;
  QString SettingsData::*Text;
  LoadRule Rule;
  // The values the program offers (the settings window's limits); the load
  // rule says which of them a stored value is held to.
  std::int32_t Lowest;
  std::int32_t Highest;
};

// Every row, in the order the settings load.
std::span<const SettingRow> SettingRows();
const SettingRow& SettingRowOf(SettingId id);

// The smallest and the largest value the program offers for a number setting.
struct SettingRange {
  std::int32_t Lowest;
  std::int32_t Highest;
};
SettingRange SettingLimits(SettingId id);

// Reads the stored value into its field through the row's load rule.
void LoadSetting(SettingId id);
// Writes a number setting; false (nothing written) for a text setting.
bool SaveSetting(SettingId id, std::int32_t value);
// Writes a text setting; false (nothing written) for a number setting.
bool SaveSetting(SettingId id, const QString& value);
