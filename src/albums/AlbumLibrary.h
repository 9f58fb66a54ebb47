#pragma once

class OpenLibrary;

// The open library that the album routines work on: the one handed to
// InstallAlbumRoutines.
OpenLibrary& AlbumLibrary();

// Called by InstallAlbumRoutines.
void UseAlbumLibrary(OpenLibrary& library);
