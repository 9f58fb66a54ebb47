#pragma once

class OpenLibrary;

// The open library that the import's routines work on: the one handed to
// InstallImportRoutines.
OpenLibrary& ImportLibrary();

// Called by InstallImportRoutines.
void UseImportLibrary(OpenLibrary& library);
