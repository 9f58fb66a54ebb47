#pragma once

#include <functional>

// The processing scheduler's tick, run by the main window's tmrProcessFile every
// 200 ms while a library is connected. The import folder installs it at program
// start; until then a tick does nothing.
std::function<void()>& SchedulerTick();
