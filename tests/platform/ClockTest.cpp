/*
 * Checks the system clock against real time, with wide limits for a busy machine, and a manual
 * clock that moves only on request.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "platform/Clock.h"

namespace {

TEST(Clock, SystemTicksMoveForwardAndTodayIsTheDate) {
  Clock& clock = CurrentClock();
  const std::uint32_t first = clock.TickCount();
  clock.Pause(20);
  const std::uint32_t elapsed = clock.TickCount() - first;
  EXPECT_GE(elapsed, 15U);
  EXPECT_LT(elapsed, 5000U);
  EXPECT_EQ(clock.Today(), QDate::currentDate());
}

TEST(Clock, ManualClockMovesOnlyWhenToldAndWraps) {
  ManualClock& manual = ManualClock::Install();
  manual.SetTicks(0xFFFFFFF0U);
  manual.SetToday(QDate(2026, 12, 24));
  // The start is 16 below 2^32, so 32 more ticks wrap to 16.
  CurrentClock().Pause(32);
  EXPECT_EQ(CurrentClock().TickCount(), 16U);
  EXPECT_EQ(CurrentClock().Today(), QDate(2026, 12, 24));
  InstallClock(nullptr);
  EXPECT_NE(CurrentClock().Today(), QDate());
}

}  // namespace
