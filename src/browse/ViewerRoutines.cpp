/*
 * Points the shared window hooks at this folder's functions, so that callers can open and close
 * these windows through the hooks alone. The library is handed over before any hook is set.
 */
#include "browse/ViewerRoutines.h"

#include "app/WindowHooks.h"
#include "browse/BrowseLibrary.h"
#include "browse/PropertiesWindow.h"
#include "browse/ViewerWindow.h"

void InstallViewerRoutines(OpenLibrary& library) {
  UseBrowseLibrary(library);
  ViewerHooks& viewer = Windows().Viewer;
  viewer.OpenFile = OpenFileInViewer;
  viewer.Show = ShowViewerWindow;
  viewer.Close = CloseViewerWindow;
  PropertiesHooks& properties = Windows().Properties;
  properties.Show = ShowPropertiesWindow;
  properties.RefreshFor = RefreshPropertiesFor;
  properties.Close = ClosePropertiesWindow;
}
