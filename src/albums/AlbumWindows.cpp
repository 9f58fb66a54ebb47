/*
 * Creates, shows and closes the single album list window. The QPointer turns null when the window
 * is deleted after closing, and the next LoadAlbumsWindow then builds a new one.
 */
#include "albums/AlbumWindows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "albums/frmAlbums.h"
#include "mainwindow/frmMainMDI.h"

namespace {

QPointer<frmAlbums> albumsWindow;

void CentreOnScreen(QWidget* window) {
  // The size is settled first, since centring depends on it.
  window->adjustSize();
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace

void LoadAlbumsWindow(OpenLibrary& library) {
  // A window that is already open keeps the library it was built on; the argument counts just for
  // a new one.
  if (!albumsWindow) {
    albumsWindow = new frmAlbums(library, MainWindow());
    albumsWindow->setAttribute(Qt::WA_DeleteOnClose);
    CentreOnScreen(albumsWindow);
  }
  albumsWindow->show();
  albumsWindow->raise();
  albumsWindow->activateWindow();
}

void UnloadAlbumsWindow() {
  if (albumsWindow) albumsWindow->close();
}

frmAlbums* AlbumsWindow() { return albumsWindow.data(); }

void UnloadAlbumDialog() {
  if (albumsWindow) albumsWindow->CloseAlbumDialog();
}
