/*
 * Stores plain function pointers in the shared window hooks, so the windows can be opened through
 * these without including their headers.
 */
#include "about/AboutWiring.h"

#include "about/AboutResources.h"
#include "about/AboutWindows.h"
#include "app/WindowHooks.h"

void WireAbout() {
  WindowHooks& windows = Windows();
  windows.Splash.Show = ShowSplashWindow;
  windows.Splash.Close = CloseSplashWindow;
  windows.Readme.Show = ShowReadmeWindow;
  windows.Readme.Close = CloseReadmeWindow;
  windows.About.Show = ShowAboutWindow;
  windows.About.AppIcon = LoadAppIcon;
}
