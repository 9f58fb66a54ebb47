#include "core/ImportFormats.h"

#include "core/ApplicationState.h"
#include "core/Registry.h"
#include "core/SettingsTable.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

bool IsFormatNumber(int format) { return format >= 1 && format <= kImportFormatCount; }

// The list is stored with the number of formats it speaks for, so that a
// format added later is told apart from one the user turned off.
void StoreImportFormats() {
  WriteValue(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats), ImportFormatsText(), RegValueType::String);
  WriteValue(SettingsKeyPath(), GetConst(ConstId::SettingImportFormatsKnown), QString::number(kImportFormatCount),
             RegValueType::String);
}

// A store an older build wrote has no count of known formats but holds a
// list of chosen formats or the library's path: that user chose among the
// first five only.
bool StorePredatesAddedFormats(const QString& storedList) {
  return !storedList.trimmed().isEmpty() ||
         ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingDatabaseFile)).has_value();
}

}  // namespace

void LoadImportFormats() {
  QString stored;
  ReadString(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats), stored);
  ParseImportFormats(stored);
  std::int32_t known = 0;
  if (ReadNumber(SettingsKeyPath(), GetConst(ConstId::SettingImportFormatsKnown), known)) {
    return;
  }
  // The first start of this build: the added formats are on for a new user and
  // off for an existing one, who turns them on in the settings window. The
  // choice is stored at once so that it holds from now on.
  if (StorePredatesAddedFormats(stored)) {
    for (int format = kFirstAddedImportFormat; format <= kImportFormatCount; ++format) {
      Settings.ImportFormats[static_cast<std::size_t>(format - 1)] = false;
    }
  }
  StoreImportFormats();
}

void ParseImportFormats(const QString& text) {
  if (text.trimmed().isEmpty()) {
    Settings.ImportFormats.fill(true);
    return;
  }
  // Clearing first means a list holding no valid item, such as "9,x", disables every format
  // instead of keeping the earlier flags.
  Settings.ImportFormats.fill(false);
  for (const QString& item : text.split(QLatin1Char(','))) {
    bool isNumber = false;
    const int format = item.trimmed().toInt(&isNumber, 10);
    if (isNumber && IsFormatNumber(format)) {
      Settings.ImportFormats[static_cast<std::size_t>(format - 1)] = true;
    }
  }
}

QString ImportFormatsText() {
  QStringList enabled;
  for (int format = 1; format <= kImportFormatCount; ++format) {
    if (Settings.ImportFormats[static_cast<std::size_t>(format - 1)]) {
      enabled.append(QString::number(format));
    }
  }
  return enabled.join(QLatin1Char(','));
}

void SetImportFormat(int format, bool enabled) {
  if (!IsFormatNumber(format)) {
    return;
  }
  Settings.ImportFormats[static_cast<std::size_t>(format - 1)] = enabled;
  StoreImportFormats();
}

// Changes memory only; the registry keeps its old list until SetImportFormat next stores all the
// flags.
void SetAllImportFormats(bool enabled) { Settings.ImportFormats.fill(enabled); }
