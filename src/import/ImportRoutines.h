#pragma once

// Fills in the import hooks: the Add files and Add folder commands, dropped
// files, the processing scheduler's tick and the scan and status windows, all
// working on the given open library, which outlives them.
class OpenLibrary;

void InstallImportRoutines(OpenLibrary& library);
