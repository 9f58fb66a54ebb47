/*
 * Translates between the stored list of format numbers and the flags in Settings.ImportFormats.
 * Loading parses the text into the flags. Changing one flag updates memory first and then writes
 * the whole list, because the stored text is built from the flags.
 */
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

bool IsFormatNumber(int format) { return format >= 1 && format <= kImportFormatCount; }

void StoreImportFormats() {
  WriteValue(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats), ImportFormatsText(), RegValueType::String);
}

}  // namespace

void LoadImportFormats() {
  QString stored;
  ReadString(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats), stored);
  ParseImportFormats(stored);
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
