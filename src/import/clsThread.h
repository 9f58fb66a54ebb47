#pragma once

#include <cstdint>

#include <QString>

// One running Helper process and the queue row it works on.
class clsThread {
 public:
  std::int32_t QueueId = 0;
  QString File;
  // The image path Helper is given: File itself, or a link to it in the run
  // folder when File cannot travel inside the command text's quotes.
  QString HelperImage;
  // The temporary thumbnail file (-output) and info file (-outinfo).
  QString OutputFile;
  QString OutputFile2;
  // The process, 0 once it has ended and been collected.
  std::int64_t hProcess = 0;
  // Tick count when the process started, for the time limit.
  std::uint32_t StartTick = 0;
};
