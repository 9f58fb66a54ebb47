#pragma once

// Fills in the viewer and properties groups of the window hooks
// (app/WindowHooks.h): opening a file in the viewer, showing and closing the
// viewer, and showing, following and closing the properties window; all
// working on the given open library, which outlives them.
class OpenLibrary;

void InstallViewerRoutines(OpenLibrary& library);
