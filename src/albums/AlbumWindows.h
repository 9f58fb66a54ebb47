#pragma once

class frmAlbums;

// The album list window (one at most, owned by the main window) and the album
// name dialog that runs modal over it.

// Opens the album list window centred on the screen, or brings it forward.
void LoadAlbumsWindow();
void UnloadAlbumsWindow();
// The open album list window, or none.
frmAlbums* AlbumsWindow();

// Cancels the album name dialog open over the list window, if any.
void UnloadAlbumDialog();
