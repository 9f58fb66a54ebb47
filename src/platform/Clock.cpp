/*
 * Keeps one clock for the whole process in a function-local static, created as the system clock on
 * first use. Installing another swaps the owning pointer, so a reference from CurrentClock lasts
 * only while someone still owns that clock.
 */
#include "platform/Clock.h"

#include <time.h>

#include <utility>

#include <QThread>

namespace {

class SystemClock : public Clock {
 public:
  std::uint32_t TickCount() override {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    const auto milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000U + static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
    // Keeps the low 32 bits, which wrap after about 49.7 days.
    return static_cast<std::uint32_t>(milliseconds);
  }
  QDate Today() override { return QDate::currentDate(); }
  void Pause(int milliseconds) override { QThread::msleep(static_cast<unsigned long>(milliseconds)); }
};

std::unique_ptr<Clock>& Installed() {
  static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  return clock;
}

}  // namespace

ManualClock& ManualClock::Install() {
  auto clock = std::make_unique<ManualClock>();
  ManualClock& installed = *clock;
  // Discarding the returned pointer destroys the previous clock.
  InstallClock(std::move(clock));
  return installed;
}

Clock& CurrentClock() { return *Installed(); }

std::unique_ptr<Clock> InstallClock(std::unique_ptr<Clock> clock) {
  if (!clock) {
    clock = std::make_unique<SystemClock>();
  }
  return std::exchange(Installed(), std::move(clock));
}
