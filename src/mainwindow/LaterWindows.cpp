/*
 * Gives the routines empty bodies, so calling them has no effect: LoadAppIcon returns a null icon,
 * AlbumIdOfBrowser returns 0 and the others just return.
 */
#include "mainwindow/LaterWindows.h"

QIcon LoadAppIcon() { return QIcon(); }

void OpenAlbumMenuEntry(int /*position*/) {}

void RebuildAlbumMenu() {}

int AlbumIdOfBrowser(frmFiles* /*browser*/) { return 0; }

void ShowAlbumsWindow() {}

void ShowProperties(QWidget* /*sourceForm*/) {}

void RefreshPropertiesFor(QWidget* /*form*/) {}

void OpenFileInViewer(int /*fileId*/) {}

void AddFilesCommand() {}

void AddFolderCommand() {}

void ShowStatusWindow() {}

void SetImageCacheMaxSize(int /*maxSize*/) {}

void ShowAboutWindow() {}

void OpenWebPage(const QString& /*address*/) {}
