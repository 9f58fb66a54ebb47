/*
 * Holds the one tick function, empty until a caller assigns it.
 */
#include "mainwindow/SchedulerTick.h"

std::function<void()>& SchedulerTick() {
  static std::function<void()> tick;
  return tick;
}
