#pragma once

class frmAlbums;

// The album list window (one at most, owned by the main window) and the album
// name dialog (modal over the list window, or over the main window when the
// list is not open).

// Opens the album list window centred on the screen, or brings it forward.
void LoadAlbumsWindow();
void UnloadAlbumsWindow();
// The open album list window, or none.
frmAlbums* AlbumsWindow();
// Reloads the open album list window, if any.
void RefreshAlbumsWindow();

// Runs the album name dialog for AppState.CurrentAlbumId (0: a new album);
// returns once it is closed. Does nothing when the album to rename is gone.
void RunAlbumDialog();
void UnloadAlbumDialog();
