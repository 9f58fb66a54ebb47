#pragma once

// The shared routines report unexpected errors through the program they run in:
// Lumenstack sends them to its error report, Helper to its debug-mode box. Each
// program installs its reporter at start; without one nothing is reported.

// routine: the reporting routine's name; reportNumber: its report number.
// Called inside a catch block, so the reporter can read the current error.
using SharedErrorReporter = void (*)(const char* routine, int reportNumber);

void InstallSharedErrorReporter(SharedErrorReporter reporter);

void ReportSharedError(const char* routine, int reportNumber);
