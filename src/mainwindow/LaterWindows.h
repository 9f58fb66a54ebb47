#pragma once

#include <QIcon>
#include <QString>

class QWidget;
class frmFiles;

// Routines the main window calls for windows and caches that live in other
// folders of the program (browser, viewer, properties, albums, import, status,
// updates, about and readme). Until those parts are in place these routines do
// nothing visible; each names the window or object it stands for.

// The application icon every window carries.
QIcon LoadAppIcon();

// The album entry at the 1-based position of the View menu: promoted to the top
// of the menu and its browser shown.
void OpenAlbumMenuEntry(int position);

// Rebuilds the album entries of the View menu from the album menu list.
void RebuildAlbumMenu();

// Album shown by a browser window (0: all files, also for none).
int AlbumIdOfBrowser(frmFiles* browser);

// The album list window, owned by the main window, not modal.
void ShowAlbumsWindow();

// The properties window, showing the file of the given window.
void ShowProperties(QWidget* sourceForm);

// Keeps an open properties window on the file of the given window.
void RefreshPropertiesFor(QWidget* form);

// Opens a library file in the viewer.
void OpenFileInViewer(int fileId);

// The "Add files" and "Add folder" commands.
void AddFilesCommand();
void AddFolderCommand();

// The processing status window, owned by the main window, not modal.
void ShowStatusWindow();

// Gives the image cache a new capacity.
void SetImageCacheMaxSize(int maxSize);


// The about window and the pages of the Help menu.
void ShowAboutWindow();
void OpenWebPage(const QString& address);
