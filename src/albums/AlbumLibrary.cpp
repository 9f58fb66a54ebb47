/*
 * Keeps a pointer, not a copy; UseAlbumLibrary must run before AlbumLibrary dereferences it.
 */
#include "albums/AlbumLibrary.h"

namespace {

OpenLibrary* albumLibrary = nullptr;

}  // namespace

OpenLibrary& AlbumLibrary() { return *albumLibrary; }

void UseAlbumLibrary(OpenLibrary& library) { albumLibrary = &library; }
