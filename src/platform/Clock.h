#pragma once

#include <cstdint>
#include <memory>

#include <QDate>

// The time as the program reads it: a millisecond tick counter, today's date,
// and a short pause. The real clock reads the system; tests install
// ManualClock, whose time moves only when a test or a pause moves it.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started, as an unsigned 32-bit counter that
  // wraps around.
  virtual std::uint32_t TickCount() = 0;
  virtual QDate Today() = 0;
  // Waits about this many milliseconds.
  virtual void Pause(int milliseconds) = 0;
};

// A clock whose time a test sets; a pause advances it at once.
class ManualClock : public Clock {
 public:
  std::uint32_t TickCount() override { return ticks_; }
  QDate Today() override { return today_; }
  void Pause(int milliseconds) override { Advance(milliseconds); }

  void Advance(int milliseconds) { ticks_ += static_cast<std::uint32_t>(milliseconds); }
  void SetTicks(std::uint32_t ticks) { ticks_ = ticks; }
  void SetToday(const QDate& today) { today_ = today; }

  // Installs a new ManualClock and returns it (owned by the seam).
  static ManualClock& Install();

 private:
  std::uint32_t ticks_ = 0;
  QDate today_{2026, 1, 1};
};

// The clock in use: the system's until another is installed.
Clock& CurrentClock();

// Installs a clock and returns the previous one; null brings back the system's.
std::unique_ptr<Clock> InstallClock(std::unique_ptr<Clock> clock);
