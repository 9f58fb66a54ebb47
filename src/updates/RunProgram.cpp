/*
 * Passes the start to the current process starter and turns any exception into 0.
 */
#include "updates/RunProgram.h"

#include "platform/ProcessStarter.h"

std::int64_t RunProgram(const QString& file, const QStringList& arguments) {
  try {
    return CurrentProcessStarter().Start(file, arguments);
  } catch (...) {
    return 0;
  }
}
