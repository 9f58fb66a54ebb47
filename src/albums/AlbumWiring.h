#pragma once

// Fills in the album group of the window hooks (app/WindowHooks.h): the album
// list window, the album name dialog and the album entries of the View menu,
// all working on the given open library, which outlives them.
class OpenLibrary;

void WireAlbums(OpenLibrary& library);
