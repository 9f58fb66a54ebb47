#include "browse/BrowseRoutines.h"

#include <memory>

#include "app/WindowHooks.h"
#include "browse/BrowseLibrary.h"
#include "browse/BrowserWindows.h"
#include "browse/LRUCache.h"
#include "browse/TimelinePanel.h"
#include "browse/ViewerRoutines.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"

void InstallBrowseRoutines(OpenLibrary& library) {
  UseBrowseLibrary(library);
  BrowserHooks& browsers = Windows().Browsers;
  browsers.ShowAlbumBrowser = ShowAlbumBrowser;
  browsers.CloseAll = CloseAllBrowsers;
  browsers.RefreshAll = RefreshAllBrowsers;
  browsers.SortBy = [](QObject* window, int key) {
    auto* browser = qobject_cast<frmFiles*>(window);
    if (browser == nullptr || key < 0 || key >= kFileSortKeyCount) return;
    browser->SetOrder({static_cast<FileSortKey>(key), browser->Order().Ascending});
  };
  browsers.SortAscending = [](QObject* window, bool ascending) {
    if (auto* browser = qobject_cast<frmFiles*>(window)) browser->SetOrder({browser->Order().Key, ascending});
  };
  browsers.SortOrderOf = [](QObject* window) {
    const auto* browser = qobject_cast<const frmFiles*>(window);
    if (browser == nullptr) return -1;
    return static_cast<int>(browser->Order().Key) * 2 + (browser->Order().Ascending ? 0 : 1);
  };
  browsers.ShowFilterBar = [](QObject* window) {
    if (auto* browser = qobject_cast<frmFiles*>(window)) browser->ShowFilterBar();
  };
  browsers.ShowTimeline = ShowTimeline;
  browsers.TimelineShown = TimelineShown;
  ImageCacheHooks& cache = Windows().ImageCache;
  cache.Create = [](std::int32_t maxSize) {
    AppState.ImageCache = std::make_shared<LRUCache>();
    AppState.ImageCache->SetMaxSize(maxSize);
  };
  cache.Clear = [] {
    if (AppState.ImageCache) AppState.ImageCache->Clear();
  };
  cache.SetMaxSize = [](std::int32_t maxSize) {
    if (AppState.ImageCache) AppState.ImageCache->SetMaxSize(maxSize);
  };
  InstallViewerRoutines(library);
}
