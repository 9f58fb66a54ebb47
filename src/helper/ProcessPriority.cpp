/*
 * Adds a fixed step to the process's own nice value.
 */
#include "helper/ProcessPriority.h"

#include <sys/resource.h>

#include <cerrno>

void LowerOwnPriority() {
  // getpriority may return -1 as a valid nice value, so only errno, cleared beforehand, tells an
  // error.
  errno = 0;
  const int current = ::getpriority(PRIO_PROCESS, 0);
  if (errno == 0) {
    ::setpriority(PRIO_PROCESS, 0, current + kHelperNiceIncrement);
  }
}
