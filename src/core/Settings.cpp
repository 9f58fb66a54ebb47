/*
 * Works out the defaults of the settings from the system's folders and the screen, and loads the
 * stored values row by row, followed by the import formats.
 */
#include "core/Settings.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kDesktopFolderKind = 5;

std::function<QSize()>& ScreenSizeSource() {
  static std::function<QSize()> source;
  return source;
}

QSize ScreenSize() {
  // Without a GUI application or a screen the size is QSize(), which is -1 by -1.
  const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  return screen ? screen->geometry().size() : QSize();
}

}  // namespace

QString DefaultDatabaseFile() {
  QString base;
  // The first kind in this order that yields a folder wins; the home folder is the last resort.
  for (const int kind : {2, 3, 1, 4}) {
    base = SpecialFolderPath(kind);
    if (!base.isEmpty()) {
      break;
    }
  }
  if (base.isEmpty()) {
    base = QDir::homePath();
  }
  return base + QStringLiteral("/Lumenstack/Lumenstack.mdb");
}

SettingsData DefaultSettings() {
  SettingsData defaults;
  defaults.DatabaseFile = DefaultDatabaseFile();
  defaults.ImportFolder = SpecialFolderPath(kDesktopFolderKind);
  defaults.ImageCacheSize = DefaultImageCacheSize();
  defaults.DatabasePassword = GetConst(ConstId::DefaultDatabasePassword);
  return defaults;
}

// A screen of 1920 by 1080 gives 1940 / 170 + 1 = 12 columns and 1085 / 155 + 1 = 8 rows, so 97.
// The size -1 by -1 gives one column and one row, so 2.
std::int32_t DefaultImageCacheSize(int width, int height) {
  const int columns = std::max((width + 20) / 170 + 1, 1);
  const int rows = std::max((height + 5) / 155 + 1, 1);
  return columns * rows + 1;
}

std::int32_t DefaultImageCacheSize() {
  const QSize size = PrimaryScreenSize();
  return DefaultImageCacheSize(size.width(), size.height());
}

QSize PrimaryScreenSize() {
  const std::function<QSize()>& source = ScreenSizeSource();
  // An installed source takes the place of the real screen; installing an empty function brings
  // the screen back.
  return source ? source() : ScreenSize();
}

void InstallScreenSizeSource(std::function<QSize()> source) { ScreenSizeSource() = std::move(source); }

void LoadSettings() {
  for (const SettingRow& row : SettingRows()) {
    LoadSetting(row.Id);
  }
  LoadImportFormats();
}
