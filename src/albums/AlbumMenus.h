#pragma once

#include <cstdint>

class OpenLibrary;
class clsAlbumMenuManager;
class clsRowAlbum;

// The album entries of the main window's View menu, drawn from the list of
// recently used albums kept here: up to ten entries by name, then, when there
// are more albums, a separator and the "Albums" submenu whose "More..." opens
// the album list window.

// The list; none before CreateAlbumMenu, and then every routine below leaves
// it alone.
clsAlbumMenuManager* AlbumMenu();
// Creates the list empty, with room for 1000 albums, in place of any before.
void CreateAlbumMenu();
// Puts every album of the open library into the list, in table order, so that
// the last one ends on top.
void SeedAlbumMenu(const OpenLibrary& library);
// Empties the list and removes its entries, for a library that has closed: the
// album ids of one library name other albums, or none, in the next.
void EmptyAlbumMenu();

// Makes the View menu's entries match the list.
void RebuildAlbumMenu();
// Removes the entries, the second separator and the submenu from the View menu.
void ClearAlbumMenu();

// Moves the album to the top of the list, then rebuilds the entries.
void PromoteAlbumInMenu(const clsRowAlbum& album);
// Removes the album from the list, then rebuilds the entries.
void ForgetAlbumInMenu(std::int32_t albumId);

// Chosen entry at a 1-based position: the album moves to the top and its
// browser opens.
void OpenAlbumMenuEntry(int position);
