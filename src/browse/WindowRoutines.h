#pragma once

class QObject;

// Showing and closing the viewer, properties and album windows, wherever
// their folders have put them in the window hooks.
void ShowViewer();
void CloseViewer();
void ShowAlbumsWindow();
void CloseAlbumsWindow();
void CloseAlbumDialog();
// Shows the properties window on the file of the source window.
void ShowProperties(QObject* sourceWindow);
void CloseProperties();
