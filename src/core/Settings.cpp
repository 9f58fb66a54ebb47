#include "core/Settings.h"

#include <algorithm>

#include "core/Registry.h"
#include "core/TextTables.h"

namespace {

constexpr int kLanguageName = 101;
constexpr int kDebugModeName = 102;
constexpr int kShowMemoryUsageName = 103;
constexpr int kDatabaseFileName = 104;
constexpr int kConnectAtStartupName = 105;
constexpr int kImportFolderName = 106;
constexpr int kMaxThreadsName = 107;
constexpr int kProcessFilesName = 108;
constexpr int kCheckUpdatesName = 111;
constexpr int kIncludeHiddenFilesName = 115;
constexpr int kIncludeSubFoldersName = 116;
constexpr int kAutoFocusName = 117;
constexpr int kImageCacheSizeName = 118;
constexpr int kShowSplashName = 119;
constexpr int kDeveloperModeName = 120;

constexpr std::int32_t kMaxThreadsLimit = 10;
constexpr std::int32_t kImageCacheSizeMin = 1;
constexpr std::int32_t kImageCacheSizeMax = 999;

bool LoadNumber(int valueName, std::int32_t& field) {
  return ReadNumber(SettingsKeyPath(), GetConst(valueName), field);
}

void LoadText(const QString& valueName, QString& field) {
  ReadString(SettingsKeyPath(), valueName, field);
}

bool SaveText(const QString& valueName, QString& field, const QString& value) {
  if (!WriteValue(SettingsKeyPath(), valueName, value, RegValueType::String)) {
    return false;
  }
  field = value;
  return true;
}

bool SaveNumber(int valueName, std::int32_t& field, std::int32_t value) {
  if (!WriteValue(SettingsKeyPath(), GetConst(valueName), QString::number(value),
                  RegValueType::String)) {
    return false;
  }
  field = value;
  return true;
}

}  // namespace

QString SettingsKeyPath() { return GetConst(100); }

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
  LoadIncludeSubFolders();
  LoadIncludeHiddenFiles();
  LoadAutoFocus();
  LoadImageCacheSize();
  LoadShowSplash();
  LoadImportFormats();
  LoadDatabasePassword();
}

void LoadDeveloperMode() { LoadNumber(kDeveloperModeName, Settings.DeveloperMode); }

void LoadLanguage() { LoadNumber(kLanguageName, Settings.Language); }
bool SaveLanguage(std::int32_t language) {
  return SaveNumber(kLanguageName, Settings.Language, language);
}

void LoadDebugMode() { LoadNumber(kDebugModeName, Settings.DebugMode); }
bool SaveDebugMode(std::int32_t debugMode) {
  return SaveNumber(kDebugModeName, Settings.DebugMode, debugMode);
}

void LoadShowMemoryUsage() { LoadNumber(kShowMemoryUsageName, Settings.ShowMemoryUsage); }
bool SaveShowMemoryUsage(std::int32_t showMemoryUsage) {
  return SaveNumber(kShowMemoryUsageName, Settings.ShowMemoryUsage, showMemoryUsage);
}

void LoadCheckUpdates() { LoadNumber(kCheckUpdatesName, Settings.CheckUpdates); }
bool SaveCheckUpdates(std::int32_t checkUpdates) {
  return SaveNumber(kCheckUpdatesName, Settings.CheckUpdates, checkUpdates);
}

void LoadDatabaseFile() { LoadText(GetConst(kDatabaseFileName), Settings.DatabaseFile); }
bool SaveDatabaseFile(const QString& databaseFile) {
  return SaveText(GetConst(kDatabaseFileName), Settings.DatabaseFile, databaseFile);
}

void LoadConnectAtStartup() { LoadNumber(kConnectAtStartupName, Settings.ConnectAtStartup); }
bool SaveConnectAtStartup(std::int32_t connectAtStartup) {
  return SaveNumber(kConnectAtStartupName, Settings.ConnectAtStartup, connectAtStartup);
}

void LoadImportFolder() { LoadText(GetConst(kImportFolderName), Settings.ImportFolder); }
bool SaveImportFolder(const QString& importFolder) {
  return SaveText(GetConst(kImportFolderName), Settings.ImportFolder, importFolder);
}

void LoadMaxThreads() {
  if (LoadNumber(kMaxThreadsName, Settings.MaxThreads)) {
    Settings.MaxThreads = std::min(Settings.MaxThreads, kMaxThreadsLimit);
  }
}
bool SaveMaxThreads(std::int32_t maxThreads) {
  return SaveNumber(kMaxThreadsName, Settings.MaxThreads, maxThreads);
}

void LoadProcessFiles() { LoadNumber(kProcessFilesName, Settings.ProcessFiles); }
bool SaveProcessFiles(std::int32_t processFiles) {
  return SaveNumber(kProcessFilesName, Settings.ProcessFiles, processFiles);
}

void LoadIncludeSubFolders() { LoadNumber(kIncludeSubFoldersName, Settings.IncludeSubFolders); }
bool SaveIncludeSubFolders(std::int32_t includeSubFolders) {
  return SaveNumber(kIncludeSubFoldersName, Settings.IncludeSubFolders, includeSubFolders);
}

void LoadIncludeHiddenFiles() { LoadNumber(kIncludeHiddenFilesName, Settings.IncludeHiddenFiles); }
bool SaveIncludeHiddenFiles(std::int32_t includeHiddenFiles) {
  return SaveNumber(kIncludeHiddenFilesName, Settings.IncludeHiddenFiles, includeHiddenFiles);
}

void LoadAutoFocus() { LoadNumber(kAutoFocusName, Settings.AutoFocus); }
bool SaveAutoFocus(std::int32_t autoFocus) {
  return SaveNumber(kAutoFocusName, Settings.AutoFocus, autoFocus);
}

void LoadImageCacheSize() {
  if (LoadNumber(kImageCacheSizeName, Settings.ImageCacheSize)) {
    Settings.ImageCacheSize =
        std::clamp(Settings.ImageCacheSize, kImageCacheSizeMin, kImageCacheSizeMax);
  }
}
bool SaveImageCacheSize(std::int32_t imageCacheSize) {
  return SaveNumber(kImageCacheSizeName, Settings.ImageCacheSize, imageCacheSize);
}

void LoadShowSplash() { LoadNumber(kShowSplashName, Settings.ShowSplash); }
bool SaveShowSplash(std::int32_t showSplash) {
  return SaveNumber(kShowSplashName, Settings.ShowSplash, showSplash);
}

void LoadDatabasePassword() {
  LoadText(QString::fromLatin1(kDatabasePasswordValueName), Settings.DatabasePassword);
}
bool SaveDatabasePassword(const QString& databasePassword) {
  return SaveText(QString::fromLatin1(kDatabasePasswordValueName), Settings.DatabasePassword,
                  databasePassword);
}
