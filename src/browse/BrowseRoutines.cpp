/*
 * Connects the browser, image cache, viewer and properties hooks to the routines that carry them
 * out. The library is recorded first, so that it is in place before a hook can lead to code that
 * asks BrowseLibrary for it.
 */
#include "browse/BrowseRoutines.h"

#include "app/WindowHooks.h"
#include "browse/BrowseLibrary.h"
#include "browse/BrowserWindows.h"
#include "browse/LRUCache.h"
#include "browse/PropertiesWindow.h"
#include "browse/TimelinePanel.h"
#include "browse/ViewerWindow.h"

void InstallBrowseRoutines(OpenLibrary& library) {
  UseBrowseLibrary(library);
  BrowserHooks& browsers = Windows().Browsers;
  browsers.ShowAlbumBrowser = ShowAlbumBrowser;
  browsers.CloseAll = CloseAllBrowsers;
  browsers.ShowTimeline = ShowTimeline;
  browsers.TimelineShown = TimelineShown;
  ImageCacheHooks& cache = Windows().ImageCache;
  cache.Create = CreateImageCache;
  cache.Clear = [] {
    // The cache is looked up at each call, so the hook may be installed before Create has run and
    // does nothing while there is no cache.
    if (LRUCache* held = ImageCache()) held->Clear();
  };
  cache.SetMaxSize = [](std::int32_t maxSize) {
    if (LRUCache* held = ImageCache()) held->SetMaxSize(maxSize);
  };
  ViewerHooks& viewer = Windows().Viewer;
  viewer.OpenFile = OpenFileInViewer;
  viewer.Close = CloseViewerWindow;
  PropertiesHooks& properties = Windows().Properties;
  properties.Show = ShowPropertiesWindow;
  properties.RefreshFor = RefreshPropertiesFor;
  properties.Close = ClosePropertiesWindow;
}
