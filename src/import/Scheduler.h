#pragma once

// The processing scheduler, run on the main window's thread by its 200 ms
// timer: each tick may start one Helper process for a waiting queue row and
// collects every process that has ended, storing its result. Up to
// Settings.MaxThreads processes run side by side. A process that runs longer
// than the time limit is ended and its row marked failed, so that it holds
// no place for ever and cannot keep a disconnect or shutdown waiting.

// One tick: StartNextHelper, then PollHelpers.
void SchedulerTick();

// May start one Helper process.
void StartNextHelper();

// Collects every process that has ended or run past the time limit.
void PollHelpers();
