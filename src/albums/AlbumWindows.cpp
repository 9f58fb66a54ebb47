#include "albums/AlbumWindows.h"
#include "albums/AlbumLibrary.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "albums/AlbumLibrary.h"
#include "albums/frmAlbum.h"
#include "albums/frmAlbums.h"
#include "mainwindow/frmMainMDI.h"

namespace {

QPointer<frmAlbums> albumsWindow;
QPointer<frmAlbum> albumDialog;

void CentreOnScreen(QWidget* window) {
  window->adjustSize();
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace

void LoadAlbumsWindow() {
  if (!albumsWindow) {
    albumsWindow = new frmAlbums(AlbumLibrary(), MainWindow());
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

void RefreshAlbumsWindow() {
  if (albumsWindow) albumsWindow->RefreshData();
}

void RunAlbumDialog() {
  QWidget* owner = albumsWindow ? static_cast<QWidget*>(albumsWindow.data()) : MainWindow();
  // On the heap: closing the album list window (when the library closes
  // while the dialog is open) deletes the dialog with it.
  albumDialog = new frmAlbum(AlbumLibrary(), owner);
  if (albumDialog->Loaded()) albumDialog->exec();
  delete albumDialog.data();
}

void UnloadAlbumDialog() {
  if (albumDialog) albumDialog->reject();
}
