/*
 * Fills the album hooks with routines. The two that need the library are wrapped in lambdas
 * holding a reference to it, so their callers pass no library.
 */
#include "albums/AlbumWiring.h"

#include "albums/AlbumMenus.h"
#include "albums/AlbumWindows.h"
#include "app/WindowHooks.h"

void WireAlbums(OpenLibrary& library) {
  AlbumHooks& albums = Windows().Albums;
  albums.ShowAlbumsWindow = [&library] { LoadAlbumsWindow(library); };
  albums.CloseAlbumsWindow = UnloadAlbumsWindow;
  albums.CloseAlbumDialog = UnloadAlbumDialog;
  albums.CreateMenu = CreateAlbumMenu;
  albums.SeedMenu = [&library] { SeedAlbumMenu(library); };
  albums.RebuildMenu = RebuildAlbumMenu;
  albums.EmptyMenu = EmptyAlbumMenu;
  albums.OpenMenuEntry = OpenAlbumMenuEntry;
}
