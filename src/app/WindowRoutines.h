#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// The routines of windows and window-side objects that start-up, shutdown and
// the database connection call, without depending on the window folders. Each
// window folder sets the members it implements when the program starts (for
// example CurrentWindowRoutines().ShowMainWindow = ...). A member left empty
// does nothing; its call then gives the stated fallback.
struct WindowRoutines {
  // frmSplash: shows the splash window and lets it paint.
  std::function<void()> ShowSplash;
  // frmMainMDI: loads the main window without showing it, and shows it (loading
  // it first when needed) and lets it paint.
  std::function<void()> LoadMainWindow;
  std::function<void()> ShowMainWindow;
  // frmReadme: shows the readme window.
  std::function<void()> ShowReadme;
  // Unloads the window of this object name when it is loaded ("frmProperties",
  // "frmScanDir", "frmReadme", "frmSplash", "frmAlbum", "frmAlbums",
  // "frmViewer", "frmStatus", "frmMainMDI").
  std::function<void(const char* windowName)> UnloadWindow;
  // Closes every thumbnail browser window (frmFiles).
  std::function<void()> CloseAllBrowsers;
  // Opens the browser of an album (0: all files), or brings the open one forward.
  std::function<void(std::int32_t albumId)> ShowAlbumBrowser;
  // Switches a timer of the main window on or off by its object name
  // ("tmrProcessFile", "tmrAutoFocus", "tmrMemUsage", "tmrQueryDB").
  std::function<void(const char* timerName, bool enabled)> EnableTimer;
  // Repaints the main toolbar tbrMain and the status bar sbrMain.
  std::function<void()> RepaintToolbar;
  std::function<void()> RepaintStatusBar;
  // Status bar counts and the processing panel.
  std::function<void()> RefreshQueueCounts;
  std::function<void()> RefreshProcessingPanel;
  // AppState.AlbumMenu: creates the album menu list; fills it with every album
  // of the open library.
  std::function<void()> CreateAlbumMenu;
  std::function<void()> SeedAlbumMenu;
  // AppState.ImageCache: creates the thumbnail cache with its maximum size;
  // empties it.
  std::function<void(std::int32_t maxSize)> CreateImageCache;
  std::function<void()> ClearImageCache;
  // The update check; true when the user accepted an update and the download
  // window has run (fallback false).
  std::function<bool(bool interactive)> CheckForUpdate;
  // Whether secure requests are tried first (fallback false).
  std::function<bool()> ProbeSecureTransport;
};

// The routines in use; one set for the whole process.
WindowRoutines& CurrentWindowRoutines();

// Calls a routine when it is set; otherwise returns the fallback.
template <typename Result, typename... Params, typename... Args>
Result CallWindowRoutine(const std::function<Result(Params...)>& routine, Result fallback, Args&&... args) {
  return routine ? routine(std::forward<Args>(args)...) : fallback;
}

template <typename... Params, typename... Args>
void CallWindowRoutine(const std::function<void(Params...)>& routine, Args&&... args) {
  if (routine) {
    routine(std::forward<Args>(args)...);
  }
}
