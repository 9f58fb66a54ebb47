/*
 * Connects the browser windows and the image cache to the window hooks, through which start-up and
 * other folders reach them. The cache itself lives in AppState.ImageCache.
 */
#include "browse/BrowseRoutines.h"

#include <memory>

#include "app/WindowHooks.h"
#include "browse/BrowserWindows.h"
#include "browse/LRUCache.h"
#include "browse/ViewerRoutines.h"
#include "core/ApplicationState.h"

void InstallBrowseRoutines() {
  BrowserHooks& browsers = Windows().Browsers;
  browsers.ShowAlbumBrowser = ShowAlbumBrowser;
  browsers.CloseAll = CloseAllBrowsers;
  browsers.RefreshAll = RefreshAllBrowsers;
  ImageCacheHooks& cache = Windows().ImageCache;
  cache.Create = [](std::int32_t maxSize) {
    // A repeated call starts over with a new, empty cache.
    AppState.ImageCache = std::make_shared<LRUCache>();
    AppState.ImageCache->SetMaxSize(maxSize);
  };
  cache.Clear = [] {
    // Null until Create has run; clearing or resizing then does nothing.
    if (AppState.ImageCache) AppState.ImageCache->Clear();
  };
  cache.SetMaxSize = [](std::int32_t maxSize) {
    if (AppState.ImageCache) AppState.ImageCache->SetMaxSize(maxSize);
  };
  InstallViewerRoutines();
}
