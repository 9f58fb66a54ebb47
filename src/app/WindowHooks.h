#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QIcon>
#include <QString>
#include <QStringList>

class QObject;

// The one seam through which start-up, shutdown and the library connection
// reach windows and window-side objects, and through which a window folder
// reaches another that it may not include (the main window's menus reach the
// browsers, the import and the albums; a browser reaches the album windows and
// the import). A folder calls its own routines, and the main window's, directly.
// Each window folder fills in its own group when the program starts (its
// Wire... routine, called from programs/Lumenstack.cpp). Every member has a
// harmless default, so a group nobody has filled in, as in a test that leaves
// it alone, does nothing.

// The main window's timers.
enum class MainTimer { ProcessFile, AutoFocus, MemUsage, QueryDB };

struct MainWindowHooks {
  // Creates the main window without showing it.
  std::function<void()> Load = [] {};
  // Shows the main window (creating it first when needed) and lets it paint;
  // false when the program has no main window.
  std::function<bool()> Show = [] { return false; };
  std::function<void()> Close = [] {};
  std::function<void(MainTimer timer, bool enabled)> EnableTimer = [](MainTimer, bool) {};
  std::function<void()> RepaintToolbar = [] {};
  std::function<void()> RepaintStatusBar = [] {};
  // The status bar's queue counts and its processing panel.
  std::function<void()> RefreshQueueCounts = [] {};
  std::function<void()> RefreshProcessingPanel = [] {};
  // Calls RefreshInterface on every live window that has it.
  std::function<void()> RefreshWindowInterfaces = [] {};
};

struct SplashHooks {
  // Shows the splash window and lets it paint.
  std::function<void()> Show = [] {};
  std::function<void()> Close = [] {};
};

struct ReadmeHooks {
  std::function<void()> Show = [] {};
  std::function<void()> Close = [] {};
};

struct AboutHooks {
  std::function<void()> Show = [] {};
  // The application icon every window carries.
  std::function<QIcon()> AppIcon = [] { return QIcon(); };
};

struct BrowserHooks {
  // Opens the browser of an album (0: all files), or brings the open one forward.
  std::function<void(std::int32_t albumId)> ShowAlbumBrowser = [](std::int32_t) {};
  std::function<void()> CloseAll = [] {};
  // The main window's timeline panel of the active browser.
  std::function<void(bool shown)> ShowTimeline = [](bool) {};
  std::function<bool()> TimelineShown = [] { return false; };
};

struct ImageCacheHooks {
  // Creates the thumbnail cache with its capacity; empties it; gives it a new capacity.
  std::function<void(std::int32_t maxSize)> Create = [](std::int32_t) {};
  std::function<void()> Clear = [] {};
  std::function<void(std::int32_t maxSize)> SetMaxSize = [](std::int32_t) {};
};

struct ViewerHooks {
  // Opens a library file in the viewer.
  std::function<void(std::int32_t fileId)> OpenFile = [](std::int32_t) {};
  std::function<void()> Close = [] {};
};

struct PropertiesHooks {
  // Shows the properties window for the file of the given window.
  std::function<void(QObject* sourceWindow)> Show = [](QObject*) {};
  // Keeps an open properties window on the file of the given window.
  std::function<void(QObject* window)> RefreshFor = [](QObject*) {};
  std::function<void()> Close = [] {};
};

struct AlbumHooks {
  // The album list window, owned by the main window, not modal.
  std::function<void()> ShowAlbumsWindow = [] {};
  std::function<void()> CloseAlbumsWindow = [] {};
  // Cancels the album name dialog, modal over the album list window.
  std::function<void()> CloseAlbumDialog = [] {};
  // The album entries of the View menu: the list is created empty, filled with
  // every album of the open library, turned into menu entries, emptied with its
  // entries when the library closes; the entry at a 1-based position is
  // promoted and its browser shown.
  std::function<void()> CreateMenu = [] {};
  std::function<void()> SeedMenu = [] {};
  std::function<void()> RebuildMenu = [] {};
  std::function<void()> EmptyMenu = [] {};
  std::function<void(int position)> OpenMenuEntry = [](int) {};
};

struct ImportHooks {
  // The "Add files" and "Add folder" commands.
  std::function<void()> AddFiles = [] {};
  std::function<void()> AddFolder = [] {};
  // Files dropped onto a browser from the desktop's file manager: those of
  // enabled formats are queued after the user confirms.
  std::function<void(const QStringList& paths)> ImportDroppedFiles = [](const QStringList&) {};
  // One tick of the processing scheduler, run every 200 ms while a library is
  // connected.
  std::function<void()> SchedulerTick = [] {};
  // The processing status window, owned by the main window, not modal.
  std::function<void()> ShowStatusWindow = [] {};
  std::function<void()> CloseStatusWindow = [] {};
  // The folder scan window.
  std::function<void()> CloseScanWindow = [] {};
};

struct UpdateHooks {
  // The update check; true when the user accepted an update and its download
  // window has run, so that the program ends.
  std::function<bool(bool interactive)> CheckForUpdate = [](bool) { return false; };
  // Finds out whether secure requests are tried first; the update routines
  // keep the answer.
  std::function<void()> ProbeSecureTransport = [] {};
  // Opens a web address (kept without its scheme) in the desktop's browser.
  std::function<void(const QString& address)> OpenWebPage = [](const QString&) {};
};

// A library's password prompt: what it is asked with and what it answers.
struct PasswordRequest {
  QString Library;             // the library file's path
  bool Retry = false;          // the password typed before was wrong
  bool OfferRemember = false;  // a secret service answers: offer to remember
};
struct PasswordAnswer {
  QString Password;
  bool Remember = false;
};

struct PasswordHooks {
  // Asks for the password of a library, modal; none when the user cancels.
  std::function<std::optional<PasswordAnswer>(const PasswordRequest& request)> AskLibraryPassword =
      [](const PasswordRequest&) { return std::optional<PasswordAnswer>(); };
};

struct WindowHooks {
  MainWindowHooks MainWindow;
  SplashHooks Splash;
  ReadmeHooks Readme;
  AboutHooks About;
  BrowserHooks Browsers;
  ImageCacheHooks ImageCache;
  ViewerHooks Viewer;
  PropertiesHooks Properties;
  AlbumHooks Albums;
  ImportHooks Import;
  UpdateHooks Updates;
  PasswordHooks Passwords;
};

// The hooks in use; one set for the whole process.
WindowHooks& Windows();
