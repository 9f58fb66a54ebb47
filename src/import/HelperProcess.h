#pragma once

#include <cstdint>

#include <QString>

// Starts program with the parameter text as its one argument, never through a
// shell; the process handle, or 0 when it could not be started. Helper reads
// its arguments as one command text, so the text reaches it as it stands.
std::int64_t StartProcess(const QString& program, const QString& parameters);

// Without waiting: true when the process has ended (a zero handle counts as
// ended); the handle is then collected and set to 0.
bool ProcessHasEnded(std::int64_t& handle);

// Ends a process that is still running and collects it; the handle becomes 0.
void EndProcess(std::int64_t& handle);
