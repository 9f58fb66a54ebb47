#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// Starts program with the parameter text as its one argument, never through a
// shell; the process handle, or 0 when it could not be started. Helper reads
// its arguments as one command text, so the text reaches it as it stands.
std::int64_t StartProcess(const QString& program, const QString& parameters);

// Without waiting: true when the process has ended (a zero handle counts as
// ended); the handle is then collected and set to 0.
bool ProcessHasEnded(std::int64_t& handle);

// Calls ended from the event loop soon after the process ends (see
// ProcessStarter::NotifyOnEnd); nothing when the system cannot tell.
void NotifyOnProcessEnd(std::int64_t handle, std::function<void()> ended);

// Tells a process that is still running to end, without waiting for it; the
// handle becomes 0 and the process is collected by a later
// CollectEndedProcesses.
void EndProcess(std::int64_t& handle);

// Collects, without waiting, the processes EndProcess ended that are gone by
// now; the number still to collect.
int CollectEndedProcesses();
