#pragma once

class OpenLibrary;

// The open library that the routines which build browse windows work on, and
// the timeline: the one handed to InstallBrowseRoutines.
OpenLibrary& BrowseLibrary();

// Called by InstallBrowseRoutines.
void UseBrowseLibrary(OpenLibrary& library);
