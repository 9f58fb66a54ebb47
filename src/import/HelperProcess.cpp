#include "import/HelperProcess.h"

#include "platform/ProcessStarter.h"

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

void EndProcess(std::int64_t& handle) {
  if (handle != 0) {
    CurrentProcessStarter().End(handle);
    handle = 0;
  }
}
