#pragma once

class OpenLibrary;

// The open library that the import's routines work on: the one handed to
// WireImport.
OpenLibrary& ImportLibrary();

// Called by WireImport.
void UseImportLibrary(OpenLibrary& library);
