#pragma once

// The processing scheduler, run on the main window's thread by its 200 ms
// timer: each tick may start one Helper process for a waiting queue row and
// collects every process that has ended, storing its result. Up to
// Settings.MaxThreads processes run side by side. A process that runs longer
// than the time limit is ended and its row marked failed, so that it holds
// no place for ever and cannot keep a disconnect or shutdown waiting.
//
// With the fast schedule (Settings.FastSchedule) a tick starts Helpers in every
// free place, and a Helper's end is noticed as it happens (a process
// descriptor watched by the event loop): it is collected and its place filled
// at once rather than on the next tick. Either way the results one pass
// collects are stored in one transaction.

// One tick: StartNextHelper, then PollHelpers.
void SchedulerTick();

// May start one Helper process; with the fast schedule, one in each free place.
void StartNextHelper();

// Collects every process that has ended or run past the time limit.
void PollHelpers();
