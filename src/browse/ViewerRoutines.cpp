/*
 * Points the viewer and properties hooks at the functions that do the work; calls through those
 * hooks reach them only after this has run.
 */
#include "browse/ViewerRoutines.h"

#include "app/WindowHooks.h"
#include "browse/PropertiesWindow.h"
#include "browse/ViewerWindow.h"

void InstallViewerRoutines() {
  ViewerHooks& viewer = Windows().Viewer;
  viewer.OpenFile = OpenFileInViewer;
  viewer.Show = ShowViewerWindow;
  viewer.Close = CloseViewerWindow;
  PropertiesHooks& properties = Windows().Properties;
  properties.Show = ShowPropertiesWindow;
  properties.RefreshFor = RefreshPropertiesFor;
  properties.Close = ClosePropertiesWindow;
}
