/*
 * Wraps the process starter so that callers hold a plain number, with 0 for no process. A handle
 * is given up either when ProcessHasEnded finds the process gone or when EndProcess moves it to a
 * shared list, which shrinks only through later calls of CollectEndedProcesses.
 */
#include "import/HelperProcess.h"

#include <utility>
#include <vector>

#include "platform/ProcessStarter.h"

namespace {

// Processes told to end and not collected yet.
std::vector<std::int64_t>& Ending() {
  static std::vector<std::int64_t> handles;
  return handles;
}

}  // namespace

std::int64_t StartProcess(const QString& program, const QString& parameters) {
  try {
    return CurrentProcessStarter().Start(program, {parameters});
  } catch (...) {
    return 0;
  }
}

bool ProcessHasEnded(std::int64_t& handle) {
  if (handle == 0) {
    return true;
  }
  if (!CurrentProcessStarter().HasEnded(handle).has_value()) {
    return false;
  }
  handle = 0;
  return true;
}

void NotifyOnProcessEnd(std::int64_t handle, std::function<void()> ended) {
  if (handle != 0) {
    CurrentProcessStarter().NotifyOnEnd(handle, std::move(ended));
  }
}

void EndProcess(std::int64_t& handle) {
  if (handle != 0) {
    CurrentProcessStarter().End(handle);
    Ending().push_back(handle);
    handle = 0;
  }
}

int CollectEndedProcesses() {
  std::vector<std::int64_t>& ending = Ending();
  // The lambda's handle is a copy, so zeroing it changes nothing here; the returned true removes
  // the entry.
  std::erase_if(ending, [](std::int64_t handle) { return ProcessHasEnded(handle); });
  return static_cast<int>(ending.size());
}
