#pragma once

#include <cstdint>
#include <functional>

#include <QSize>
#include <QString>

#include "core/ApplicationState.h"

// The persisted settings. Each is one value under the program's key (constant
// 100) named by its constant; the program writes every value as text. A Load
// accessor reads its value into the Settings field and applies the load rule; a
// missing or unreadable value leaves the field as it was (the default set at
// start-up). A Save accessor writes the new value and copies it into the field
// only when the write succeeded; it returns that result.
//
// The database password is stored under the value name "DatabasePassword"
// (kDatabasePasswordValueName); its default is constant 71. It is never logged
// or shown.

inline constexpr char kDatabasePasswordValueName[] = "DatabasePassword";

// Constant 100: the key the settings live under.
QString SettingsKeyPath();

// Every setting's default: the values of SettingsData, the database file in the
// first special folder of kinds 2, 3, 1, 4 that exists (the home folder when none
// does), the import folder on the desktop, the image cache sized for the primary
// screen and the database password of constant 71.
SettingsData DefaultSettings();
// <base>/Lumenstack/Lumenstack.mdb with the base folder chosen as above.
QString DefaultDatabaseFile();

// Loads every setting in the fixed order, the database password last.
void LoadSettings();

void LoadDeveloperMode();
void LoadLanguage();
bool SaveLanguage(std::int32_t language);
void LoadDebugMode();
bool SaveDebugMode(std::int32_t debugMode);
void LoadShowMemoryUsage();
bool SaveShowMemoryUsage(std::int32_t showMemoryUsage);
void LoadCheckUpdates();
bool SaveCheckUpdates(std::int32_t checkUpdates);
void LoadDatabaseFile();
bool SaveDatabaseFile(const QString& databaseFile);
void LoadConnectAtStartup();
bool SaveConnectAtStartup(std::int32_t connectAtStartup);
void LoadImportFolder();
bool SaveImportFolder(const QString& importFolder);
// A stored value above 10 loads as 10; there is no lower bound.
void LoadMaxThreads();
bool SaveMaxThreads(std::int32_t maxThreads);
void LoadProcessFiles();
bool SaveProcessFiles(std::int32_t processFiles);
// 1 = the fast schedule (every free place filled at once), 0 = one start per tick.
void LoadFastSchedule();
bool SaveFastSchedule(std::int32_t fastSchedule);
void LoadIncludeSubFolders();
bool SaveIncludeSubFolders(std::int32_t includeSubFolders);
void LoadIncludeHiddenFiles();
bool SaveIncludeHiddenFiles(std::int32_t includeHiddenFiles);
void LoadAutoFocus();
bool SaveAutoFocus(std::int32_t autoFocus);
// A stored value of 0 or less loads as 1, of 1000 or more as 999.
void LoadImageCacheSize();
bool SaveImageCacheSize(std::int32_t imageCacheSize);
void LoadShowSplash();
bool SaveShowSplash(std::int32_t showSplash);
// Seconds a Helper process may run before it is ended; a value of 0 or less
// is ignored.
void LoadHelperTimeLimit();
// A missing value enables every format. A store without the count of known
// formats was written before the formats after TIFF came: when it holds a
// format list or the library's path (an existing user) those formats start
// off, otherwise on; the list and the count are then stored.
void LoadImportFormats();
void LoadDatabasePassword();
bool SaveDatabasePassword(const QString& databasePassword);

// Sets the format flags from a stored list such as "1,3,5": items that
// are integers in 1..9 are enabled, other items are ignored; an empty list
// enables all nine.
void ParseImportFormats(const QString& text);
// The enabled format numbers in ascending order joined by ","; empty when none is.
QString ImportFormatsText();
// Sets one flag (format 1..9) in memory, then stores the whole list.
void SetImportFormat(int format, bool enabled);
void SetAllImportFormats(bool enabled);

// The default cache size for a screen: columns (width + 20) / 170 + 1 times rows
// (height + 5) / 155 + 1, plus one.
std::int32_t DefaultImageCacheSize(int width, int height);
// The same for the primary screen.
std::int32_t DefaultImageCacheSize();
// The primary screen's size in pixels; an empty size without a screen.
QSize PrimaryScreenSize();
// Replaces where PrimaryScreenSize gets its answer (tests); null restores the screen.
void InstallScreenSizeSource(std::function<QSize()> source);
