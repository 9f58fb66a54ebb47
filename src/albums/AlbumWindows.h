#pragma once

class OpenLibrary;
class frmAlbums;

// The album list window (one at most, owned by the main window) and the album
// name dialog that runs modal over it.

// Opens the album list window on the open library (which outlives it) centred
// on the screen, or brings it forward.
void LoadAlbumsWindow(OpenLibrary& library);
void UnloadAlbumsWindow();
// The open album list window, or none.
frmAlbums* AlbumsWindow();

// Cancels the album name dialog open over the list window, if any.
void UnloadAlbumDialog();
