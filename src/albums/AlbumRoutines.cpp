/*
 * Records the library for AlbumLibrary, then assigns the album routines to the album group of the
 * window hooks. The routines are assigned directly, so nothing here binds the library to them.
 */
#include "albums/AlbumRoutines.h"

#include "albums/AlbumLibrary.h"
#include "albums/AlbumMenus.h"
#include "albums/AlbumWindows.h"
#include "app/WindowHooks.h"

void InstallAlbumRoutines(OpenLibrary& library) {
  UseAlbumLibrary(library);
  AlbumHooks& albums = Windows().Albums;
  albums.ShowAlbumsWindow = LoadAlbumsWindow;
  albums.CloseAlbumsWindow = UnloadAlbumsWindow;
  albums.CloseAlbumDialog = UnloadAlbumDialog;
  albums.CreateMenu = CreateAlbumMenu;
  albums.SeedMenu = SeedAlbumMenu;
  albums.RebuildMenu = RebuildAlbumMenu;
  albums.EmptyMenu = EmptyAlbumMenu;
  albums.OpenMenuEntry = OpenAlbumMenuEntry;
}
