#pragma once

class OpenLibrary;
class ProcessingScheduler;

// Fills in the import hooks: the Add files and Add folder commands, dropped
// files, the processing scheduler's tick and the scan and status windows, all
// working on the given open library, which outlives them. The scheduler is
// made here for the library and kept until the folder is wired again;
// it is returned for those who drive it themselves.
ProcessingScheduler& WireImport(OpenLibrary& library);
