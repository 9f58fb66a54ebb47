#pragma once

// Fills in the browser and image cache groups of the window hooks
// (app/WindowHooks.h): opening and closing browsers, and creating, clearing
// and resizing the application's image cache; with them the viewer and
// properties groups (InstallViewerRoutines); all working on the given open
// library, which outlives them.
class OpenLibrary;

void InstallBrowseRoutines(OpenLibrary& library);
