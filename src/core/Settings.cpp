#include "core/Settings.h"

#include <algorithm>

#include "core/Registry.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

constexpr std::int32_t kMaxThreadsLimit = 10;
constexpr std::int32_t kImageCacheSizeMin = 1;
constexpr std::int32_t kImageCacheSizeMax = 999;

bool LoadNumber(int valueName, std::int32_t& field) {
  return ReadNumber(SettingsKeyPath(), GetConst(valueName), field);
}

void LoadText(const QString& valueName, QString& field) { ReadString(SettingsKeyPath(), valueName, field); }

bool SaveText(const QString& valueName, QString& field, const QString& value) {
  if (!WriteValue(SettingsKeyPath(), valueName, value, RegValueType::String)) {
    return false;
  }
  field = value;
  return true;
}

bool SaveNumber(int valueName, std::int32_t& field, std::int32_t value) {
  if (!WriteValue(SettingsKeyPath(), GetConst(valueName), QString::number(value), RegValueType::String)) {
    return false;
  }
  field = value;
  return true;
}

}  // namespace

QString SettingsKeyPath() { return GetConst(ConstId::SettingsKeyPath); }

void LoadSettings() {
  LoadDeveloperMode();
  LoadLanguage();
  LoadDebugMode();
  LoadShowMemoryUsage();
  LoadCheckUpdates();
  LoadDatabaseFile();
  LoadConnectAtStartup();
  LoadImportFolder();
  LoadMaxThreads();
  LoadProcessFiles();
  LoadFastSchedule();
  LoadIncludeSubFolders();
  LoadIncludeHiddenFiles();
  LoadAutoFocus();
  LoadImageCacheSize();
  LoadShowSplash();
  LoadImportFormats();
  LoadHelperTimeLimit();
  LoadDatabasePassword();
}

void LoadDeveloperMode() { LoadNumber(ConstId::SettingDeveloperMode, Settings.DeveloperMode); }

void LoadLanguage() { LoadNumber(ConstId::SettingLanguage, Settings.Language); }
bool SaveLanguage(std::int32_t language) { return SaveNumber(ConstId::SettingLanguage, Settings.Language, language); }

void LoadDebugMode() { LoadNumber(ConstId::SettingDebugMode, Settings.DebugMode); }
bool SaveDebugMode(std::int32_t debugMode) {
  return SaveNumber(ConstId::SettingDebugMode, Settings.DebugMode, debugMode);
}

void LoadShowMemoryUsage() { LoadNumber(ConstId::SettingShowMemoryUsage, Settings.ShowMemoryUsage); }
bool SaveShowMemoryUsage(std::int32_t showMemoryUsage) {
  return SaveNumber(ConstId::SettingShowMemoryUsage, Settings.ShowMemoryUsage, showMemoryUsage);
}

void LoadCheckUpdates() { LoadNumber(ConstId::SettingCheckUpdates, Settings.CheckUpdates); }
bool SaveCheckUpdates(std::int32_t checkUpdates) {
  return SaveNumber(ConstId::SettingCheckUpdates, Settings.CheckUpdates, checkUpdates);
}

void LoadDatabaseFile() { LoadText(GetConst(ConstId::SettingDatabaseFile), Settings.DatabaseFile); }
bool SaveDatabaseFile(const QString& databaseFile) {
  return SaveText(GetConst(ConstId::SettingDatabaseFile), Settings.DatabaseFile, databaseFile);
}

void LoadConnectAtStartup() { LoadNumber(ConstId::SettingConnectAtStartup, Settings.ConnectAtStartup); }
bool SaveConnectAtStartup(std::int32_t connectAtStartup) {
  return SaveNumber(ConstId::SettingConnectAtStartup, Settings.ConnectAtStartup, connectAtStartup);
}

void LoadImportFolder() { LoadText(GetConst(ConstId::SettingImportFolder), Settings.ImportFolder); }
bool SaveImportFolder(const QString& importFolder) {
  return SaveText(GetConst(ConstId::SettingImportFolder), Settings.ImportFolder, importFolder);
}

void LoadHelperTimeLimit() {
  std::int32_t seconds = 0;
  if (LoadNumber(ConstId::SettingHelperTimeLimit, seconds) && seconds > 0) {
    Settings.HelperTimeLimit = seconds;
  }
}

void LoadMaxThreads() {
  if (LoadNumber(ConstId::SettingMaxThreads, Settings.MaxThreads)) {
    Settings.MaxThreads = std::min(Settings.MaxThreads, kMaxThreadsLimit);
  }
}
bool SaveMaxThreads(std::int32_t maxThreads) {
  return SaveNumber(ConstId::SettingMaxThreads, Settings.MaxThreads, maxThreads);
}

void LoadProcessFiles() { LoadNumber(ConstId::SettingProcessFiles, Settings.ProcessFiles); }
bool SaveProcessFiles(std::int32_t processFiles) {
  return SaveNumber(ConstId::SettingProcessFiles, Settings.ProcessFiles, processFiles);
}

void LoadFastSchedule() { LoadNumber(ConstId::SettingFastSchedule, Settings.FastSchedule); }
bool SaveFastSchedule(std::int32_t fastSchedule) {
  return SaveNumber(ConstId::SettingFastSchedule, Settings.FastSchedule, fastSchedule);
}

void LoadIncludeSubFolders() { LoadNumber(ConstId::SettingIncludeSubFolders, Settings.IncludeSubFolders); }
bool SaveIncludeSubFolders(std::int32_t includeSubFolders) {
  return SaveNumber(ConstId::SettingIncludeSubFolders, Settings.IncludeSubFolders, includeSubFolders);
}

void LoadIncludeHiddenFiles() { LoadNumber(ConstId::SettingIncludeHiddenFiles, Settings.IncludeHiddenFiles); }
bool SaveIncludeHiddenFiles(std::int32_t includeHiddenFiles) {
  return SaveNumber(ConstId::SettingIncludeHiddenFiles, Settings.IncludeHiddenFiles, includeHiddenFiles);
}

void LoadAutoFocus() { LoadNumber(ConstId::SettingAutoFocus, Settings.AutoFocus); }
bool SaveAutoFocus(std::int32_t autoFocus) {
  return SaveNumber(ConstId::SettingAutoFocus, Settings.AutoFocus, autoFocus);
}

void LoadImageCacheSize() {
  if (LoadNumber(ConstId::SettingImageCacheSize, Settings.ImageCacheSize)) {
    Settings.ImageCacheSize = std::clamp(Settings.ImageCacheSize, kImageCacheSizeMin, kImageCacheSizeMax);
  }
}
bool SaveImageCacheSize(std::int32_t imageCacheSize) {
  return SaveNumber(ConstId::SettingImageCacheSize, Settings.ImageCacheSize, imageCacheSize);
}

void LoadShowSplash() { LoadNumber(ConstId::SettingShowSplash, Settings.ShowSplash); }
bool SaveShowSplash(std::int32_t showSplash) {
  return SaveNumber(ConstId::SettingShowSplash, Settings.ShowSplash, showSplash);
}

void LoadDatabasePassword() { LoadText(QString::fromLatin1(kDatabasePasswordValueName), Settings.DatabasePassword); }
bool SaveDatabasePassword(const QString& databasePassword) {
  return SaveText(QString::fromLatin1(kDatabasePasswordValueName), Settings.DatabasePassword, databasePassword);
}
