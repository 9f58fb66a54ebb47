#pragma once

class OpenLibrary;

// The open library that the browser, viewer and properties routines work on:
// the one handed to InstallBrowseRoutines or InstallViewerRoutines.
OpenLibrary& BrowseLibrary();

// Called by InstallBrowseRoutines and InstallViewerRoutines.
void UseBrowseLibrary(OpenLibrary& library);
