#pragma once

#include <array>
#include <cstdint>

#include <QString>

// Number of image formats that can be imported: 1 JPEG, 2 PNG, 3 GIF, 4 BMP,
// 5 TIFF, 6 HEIF, 7 AVIF, 8 WebP, 9 camera RAW.
inline constexpr int kImportFormatCount = 9;
// The first format that settings stores written before it existed do not know.
inline constexpr int kFirstAddedImportFormat = 6;

// The value name the database password is stored under, written here rather
// than read from the constant table.
inline constexpr char kDatabasePasswordValueName[] = "DatabasePassword";

// Persisted values: one field for each line of SettingList.inc with its default,
// and the import formats. Start-up defaults are set by InitGlobals, loaded by
// LoadSettings and changed only through SaveSetting (see Settings.h).
struct SettingsData {
#define NUMBER_SETTING(field, valueName, defaultValue, rule, lowest, highest) std::int32_t field = defaultValue;
#define TEXT_SETTING(field, valueNameConst, valueName) QString field;
#include "core/SettingList.inc"
#undef NUMBER_SETTING
#undef TEXT_SETTING
  // Flag i is format number i + 1.
  std::array<bool, kImportFormatCount> ImportFormats{true, true, true, true, true, true, true, true, true};
};

// Run-time values of the process; not persisted.
struct AppStateData {
  bool Processing = false;
  bool ShuttingDown = false;
  QString HelperPath;
};

// The one process-wide application-state record.
extern SettingsData Settings;
extern AppStateData AppState;
