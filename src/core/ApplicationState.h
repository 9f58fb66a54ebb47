#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class clsAlbumMenuManager;
class clsRowFile;
class clsThread;
class LRUCache;
class SqlDatabase;
class SqlWorkspace;

// Number of image formats that can be imported: 1 JPEG, 2 PNG, 3 GIF, 4 BMP,
// 5 TIFF, 6 HEIF, 7 AVIF, 8 WebP, 9 camera RAW.
inline constexpr int kImportFormatCount = 9;
// The first format that settings stores written before it existed do not know.
inline constexpr int kFirstAddedImportFormat = 6;

// Persisted values. Defaults are set by InitGlobals, loaded by LoadSettings and
// changed only through the Save accessors (see Settings.h).
struct SettingsData {
  std::int32_t Language = 1;
  std::int32_t DebugMode = 0;
  std::int32_t ShowMemoryUsage = 0;
  QString DatabaseFile;
  std::int32_t ConnectAtStartup = 1;
  QString ImportFolder;
  std::int32_t MaxThreads = 1;
  std::int32_t ProcessFiles = 1;
  // 1: each scheduler tick starts Helpers in every free place and an ended
  // Helper is collected (and its place filled) as soon as it ends; 0: one
  // start per tick, ended Helpers collected on the next tick.
  std::int32_t FastSchedule = 0;
  std::int32_t CheckUpdates = 1;
  std::int32_t IncludeHiddenFiles = 0;
  std::int32_t IncludeSubFolders = 1;
  std::int32_t AutoFocus = 1;
  std::int32_t ImageCacheSize = 1;
  std::int32_t ShowSplash = 1;
  std::int32_t DeveloperMode = 0;
  // Seconds a Helper process may run before it is ended and its image failed.
  std::int32_t HelperTimeLimit = 120;
  // Flag i is format number i + 1.
  std::array<bool, kImportFormatCount> ImportFormats{true, true, true, true, true, true, true, true, true};
  // Key of the encrypted library file; never logged or shown.
  QString DatabasePassword;
};

// Run-time values of the process; not persisted.
struct AppStateData {
  bool Connected = false;
  bool Connecting = false;
  bool DisconnectPending = false;
  bool Refreshing = false;
  bool Processing = false;
  bool ShuttingDown = false;
  std::map<std::int32_t, std::shared_ptr<clsThread>> RunningHelpers;
  QString HelperPath;
  std::int32_t FailedCount = 0;
  std::int32_t PendingCount = 0;
  std::int32_t TotalFiles = 0;
  std::int32_t ViewerFileId = 0;
  bool ViewerReloadPending = false;
  QString DownloadFileName;
  QString DownloadVersion;
  bool DownloadCancelled = false;
  QString ScanFolder;
  bool ScanCancelled = false;
  QStringList ScanResults;
  std::int32_t CurrentAlbumId = 0;
  std::shared_ptr<clsAlbumMenuManager> AlbumMenu;
  bool SecureTransportAvailable = false;
  bool BrowserOpen = false;
  bool ViewerOpen = false;
  // The browser window whose popup menu is open.
  QPointer<QObject> PopupBrowser;
  std::shared_ptr<clsRowFile> PopupFile;
  std::shared_ptr<LRUCache> ImageCache;
  std::shared_ptr<SqlWorkspace> Workspace;
  std::shared_ptr<SqlDatabase> Database;
};

// The one process-wide application-state record.
extern SettingsData Settings;
extern AppStateData AppState;
