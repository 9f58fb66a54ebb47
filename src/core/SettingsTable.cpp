/*
 * Builds the table of setting rows from SettingList.inc and moves single values between the stored
 * settings and the global Settings. Loading and saving both find the row by id, take the value
 * name from it and reach the field through the row's member pointer. A row has either its Number
 * or its Text pointer set, and that alone tells the two kinds apart.
 */
#include "core/SettingsTable.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/Registry.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

constexpr SettingRow NumberRow(SettingId id, int valueNameConst, std::int32_t SettingsData::*field, LoadRule rule,
                               std::int32_t lowest, std::int32_t highest) {
  return {id, valueNameConst, nullptr, field, nullptr, rule, lowest, highest};
}
constexpr SettingRow TextRow(SettingId id, int valueNameConst, const char* valueName, QString SettingsData::*field) {
  return {id, valueNameConst, valueName, nullptr, field, LoadRule::AsStored, 0, 0};
}

// SettingId expands the same list, so an id has its row here, in the same order. SettingRowOf
// relies on this when it uses its search result without a test.
const std::array kRows{
#define NUMBER_SETTING(field, valueName, defaultValue, rule, lowest, highest) \
  NumberRow(SettingId::field, valueName, &SettingsData::field, LoadRule::rule, lowest, highest),
#define TEXT_SETTING(field, valueNameConst, valueName) \
  TextRow(SettingId::field, valueNameConst, valueName, &SettingsData::field),
#include "core/SettingList.inc"
#undef NUMBER_SETTING
#undef TEXT_SETTING
};

QString ValueNameOf(const SettingRow& row) {
  return row.ValueNameConst != 0 ? GetConst(row.ValueNameConst) : QString::fromLatin1(row.ValueName);
}

// With limits 1 to 10, a stored 50 gives 10 under CapAtHighest and ClampToRange but stays 50 under
// IgnoreBelowLowest. A stored -3 gives -3, 1 and the current value in turn.
std::int32_t ApplyLoadRule(const SettingRow& row, std::int32_t stored, std::int32_t current) {
  switch (row.Rule) {
    case LoadRule::AsStored:
      return stored;
    case LoadRule::CapAtHighest:
      return std::min(stored, row.Highest);
    case LoadRule::ClampToRange:
      return std::clamp(stored, row.Lowest, row.Highest);
    case LoadRule::IgnoreBelowLowest:
      return stored < row.Lowest ? current : stored;
  }
  return current;
}

bool Store(const SettingRow& row, const QString& text) {
  return WriteValue(SettingsKeyPath(), ValueNameOf(row), text, RegValueType::String);
}

}  // namespace

QString SettingsKeyPath() { return GetConst(ConstId::SettingsKeyPath); }

std::span<const SettingRow> SettingRows() { return kRows; }

const SettingRow& SettingRowOf(SettingId id) {
  const auto row = std::find_if(kRows.begin(), kRows.end(), [id](const SettingRow& r) { return r.Id == id; });
  return *row;
}

SettingRange SettingLimits(SettingId id) {
  const SettingRow& row = SettingRowOf(id);
  return {row.Lowest, row.Highest};
}

void LoadSetting(SettingId id) {
  const SettingRow& row = SettingRowOf(id);
  if (row.Text != nullptr) {
    ReadString(SettingsKeyPath(), ValueNameOf(row), Settings.*row.Text);
    return;
  }
  // Read into a local first, because the rule may need the field's present value.
  std::int32_t stored = 0;
  if (ReadNumber(SettingsKeyPath(), ValueNameOf(row), stored)) {
    Settings.*row.Number = ApplyLoadRule(row, stored, Settings.*row.Number);
  }
}

bool SaveSetting(SettingId id, std::int32_t value) {
  const SettingRow& row = SettingRowOf(id);
  // The kind is tested before Store runs, so a mismatched call writes nothing.
  if (row.Number == nullptr || !Store(row, QString::number(value))) {
    return false;
  }
  Settings.*row.Number = value;
  return true;
}

bool SaveSetting(SettingId id, const QString& value) {
  const SettingRow& row = SettingRowOf(id);
  if (row.Text == nullptr || !Store(row, value)) {
    return false;
  }
  Settings.*row.Text = value;
  return true;
}
