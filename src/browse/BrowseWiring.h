#pragma once

#include <cstdint>

// Fills in the browser, image cache, viewer and properties groups of the
// window hooks (app/WindowHooks.h): opening and closing browsers, the timeline,
// creating, clearing and resizing the browsers' image cache, opening a file in
// the viewer and closing it, and showing, following and closing the properties
// window; all working on the given open library, which outlives them.
class OpenLibrary;

void WireBrowse(OpenLibrary& library);

// Brings the album's open browser (0: all files) forward, or opens one on the
// library, which outlives it.
void ShowAlbumBrowser(const OpenLibrary& library, std::int32_t albumId);
