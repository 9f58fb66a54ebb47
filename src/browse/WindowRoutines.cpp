/*
 * Forwards each call to the handler that the window hooks hold when the call is made, so callers
 * need not know the folder behind a window.
 */
#include "browse/WindowRoutines.h"

#include "app/WindowHooks.h"

void ShowViewer() { Windows().Viewer.Show(); }
void CloseViewer() { Windows().Viewer.Close(); }
void ShowAlbumsWindow() { Windows().Albums.ShowAlbumsWindow(); }
void CloseAlbumsWindow() { Windows().Albums.CloseAlbumsWindow(); }
void CloseAlbumDialog() { Windows().Albums.CloseAlbumDialog(); }
void ShowProperties(QObject* sourceWindow) { Windows().Properties.Show(sourceWindow); }
void CloseProperties() { Windows().Properties.Close(); }
