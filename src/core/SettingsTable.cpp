#include "core/SettingsTable.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/Registry.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

// One row a setting: its stored value's name, its field, its load rule and the
// values the program offers.
constexpr SettingRow Number(SettingId id, int valueNameConst, std::int32_t SettingsData::*field,
                            LoadRule rule = LoadRule::AsStored, std::int32_t lowest = 0, std::int32_t highest = 1) {
  return {id, valueNameConst, nullptr, field, nullptr, rule, lowest, highest};
}
constexpr SettingRow Text(SettingId id, int valueNameConst, QString SettingsData::*field) {
  return {id, valueNameConst, nullptr, nullptr, field, LoadRule::AsStored, 0, 0};
}

const std::array kRows{
    Number(SettingId::DeveloperMode, ConstId::SettingDeveloperMode, &SettingsData::DeveloperMode),
    Number(SettingId::Language, ConstId::SettingLanguage, &SettingsData::Language, LoadRule::AsStored, 1, 2),
    Number(SettingId::DebugMode, ConstId::SettingDebugMode, &SettingsData::DebugMode),
    Number(SettingId::ShowMemoryUsage, ConstId::SettingShowMemoryUsage, &SettingsData::ShowMemoryUsage),
    Number(SettingId::CheckUpdates, ConstId::SettingCheckUpdates, &SettingsData::CheckUpdates),
    Text(SettingId::DatabaseFile, ConstId::SettingDatabaseFile, &SettingsData::DatabaseFile),
    Number(SettingId::ConnectAtStartup, ConstId::SettingConnectAtStartup, &SettingsData::ConnectAtStartup),
    Text(SettingId::ImportFolder, ConstId::SettingImportFolder, &SettingsData::ImportFolder),
    Number(SettingId::MaxThreads, ConstId::SettingMaxThreads, &SettingsData::MaxThreads, LoadRule::CapAtHighest, 1, 10),
    Number(SettingId::ProcessFiles, ConstId::SettingProcessFiles, &SettingsData::ProcessFiles),
    Number(SettingId::FastSchedule, ConstId::SettingFastSchedule, &SettingsData::FastSchedule),
    Number(SettingId::IncludeSubFolders, ConstId::SettingIncludeSubFolders, &SettingsData::IncludeSubFolders),
    Number(SettingId::IncludeHiddenFiles, ConstId::SettingIncludeHiddenFiles, &SettingsData::IncludeHiddenFiles),
    Number(SettingId::AutoFocus, ConstId::SettingAutoFocus, &SettingsData::AutoFocus),
    Number(SettingId::ImageCacheSize, ConstId::SettingImageCacheSize, &SettingsData::ImageCacheSize,
           LoadRule::ClampToRange, 1, 999),
    Number(SettingId::ShowSplash, ConstId::SettingShowSplash, &SettingsData::ShowSplash),
    Number(SettingId::HelperTimeLimit, ConstId::SettingHelperTimeLimit, &SettingsData::HelperTimeLimit,
           LoadRule::IgnoreBelowLowest, 1, kNoLimit),
    SettingRow{SettingId::DatabasePassword, 0, kDatabasePasswordValueName, nullptr, &SettingsData::DatabasePassword,
               LoadRule::AsStored, 0, 0},
};

QString ValueNameOf(const SettingRow& row) {
  return row.ValueNameConst != 0 ? GetConst(row.ValueNameConst) : QString::fromLatin1(row.ValueName);
}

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
  std::int32_t stored = 0;
  if (ReadNumber(SettingsKeyPath(), ValueNameOf(row), stored)) {
    Settings.*row.Number = ApplyLoadRule(row, stored, Settings.*row.Number);
  }
}

bool SaveSetting(SettingId id, std::int32_t value) {
  const SettingRow& row = SettingRowOf(id);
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
