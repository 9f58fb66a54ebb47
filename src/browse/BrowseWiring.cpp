/*
 * Binds the browse hooks to one open library and opens album browsers on it. The hooks that need
 * the library capture it by reference, so it must outlive them. A request for an album first looks
 * for its open browser, and only when there is none is a new one built, connected and filled.
 */
#include "browse/BrowseWiring.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/WindowHooks.h"
#include "browse/BrowserWindows.h"
#include "browse/LRUCache.h"
#include "browse/PropertiesWindow.h"
#include "browse/ThumbnailListView.h"
#include "browse/TimelinePanel.h"
#include "browse/ViewerWindow.h"
#include "browse/frmFiles.h"
#include "mainwindow/frmMainMDI.h"

void ShowAlbumBrowser(const OpenLibrary& library, std::int32_t albumId) {
  if (frmFiles* open = FindAlbumBrowser(albumId)) {
    // The area activates frames, not the forms inside them, so the browser's parent is passed.
    MainWindow()->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
    open->ListView()->setFocus();
    return;
  }
  auto* browser = new frmFiles(library);
  // The browser is also the context object, so the connection ends with it. Both signals are
  // connected before DisplayAlbum, so that none sent while it fills is lost.
  QObject::connect(browser, &frmFiles::OpenRequested, browser,
                   [&library](std::int32_t fileId) { OpenFileInViewer(library, fileId); });
  QObject::connect(browser, &frmFiles::TimelineOutdated, browser, [] { RefreshTimeline(); });
  browser->DisplayAlbum(albumId);
}

void WireBrowse(OpenLibrary& library) {
  BrowserHooks& browsers = Windows().Browsers;
  browsers.ShowAlbumBrowser = [&library](std::int32_t albumId) { ShowAlbumBrowser(library, albumId); };
  browsers.CloseAll = CloseAllBrowsers;
  browsers.ShowTimeline = ShowTimeline;
  browsers.TimelineShown = TimelineShown;
  ImageCacheHooks& cache = Windows().ImageCache;
  cache.Create = CreateImageCache;
  cache.Clear = [] {
    // Looked up at call time, because Create may run later or not at all.
    if (LRUCache* held = ImageCache()) held->Clear();
  };
  cache.SetMaxSize = [](std::int32_t maxSize) {
    if (LRUCache* held = ImageCache()) held->SetMaxSize(maxSize);
  };
  ViewerHooks& viewer = Windows().Viewer;
  viewer.OpenFile = [&library](std::int32_t fileId) { OpenFileInViewer(library, fileId); };
  viewer.Close = CloseViewerWindow;
  PropertiesHooks& properties = Windows().Properties;
  properties.Show = ShowPropertiesWindow;
  properties.RefreshFor = RefreshPropertiesFor;
  properties.Close = ClosePropertiesWindow;
}
