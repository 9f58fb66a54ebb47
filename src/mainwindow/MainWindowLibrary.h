#pragma once

class OpenLibrary;

// The open library that the main window's routines work on: the one handed to
// InstallMainWindowRoutines.
OpenLibrary& MainWindowLibrary();

// Called by InstallMainWindowRoutines.
void UseMainWindowLibrary(OpenLibrary& library);
