#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <QObject>

class OpenLibrary;
class clsThread;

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
//
// The scheduler owns the records of the Helper processes it runs; it works on
// the open library it is given, which outlives it.
class ProcessingScheduler : public QObject {
  Q_OBJECT

 public:
  explicit ProcessingScheduler(OpenLibrary& library);
  ~ProcessingScheduler() override;
  ProcessingScheduler(const ProcessingScheduler&) = delete;
  ProcessingScheduler& operator=(const ProcessingScheduler&) = delete;

  // One tick: StartNextHelper, then PollHelpers.
  void Tick();

  // May start one Helper process; with the fast schedule, one in each free place.
  void StartNextHelper();

  // Collects every process that has ended or run past the time limit.
  void PollHelpers();

  // Tells every running Helper process to end, without waiting for it, and
  // forgets it, so that processing counts as over; its queue row stays taken,
  // as after a run that crashed, so the next connection puts it back to
  // waiting. The ended processes are collected by CollectEndedProcesses
  // (HelperProcess.h).
  void EndAll();

  // The running Helper processes by the id of their queue row.
  const std::map<std::int32_t, std::shared_ptr<clsThread>>& Running() const { return running_; }

 private:
  bool MayStartHelper() const;
  int FreePlaces() const;
  bool StartOneHelper();
  void OnHelperEnded();

  OpenLibrary& library_;
  std::map<std::int32_t, std::shared_ptr<clsThread>> running_;
  // True while a pass (a tick, or the collection of a Helper that has ended) runs.
  bool inPass_ = false;
};
