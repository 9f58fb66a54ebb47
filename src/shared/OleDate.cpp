/*
 * Converts between QDateTime and OLE dates by treating whole days and time of day separately,
 * counting days from OleBaseDate.
 */
#include "shared/OleDate.h"

#include <cmath>

namespace {

constexpr qint64 kSecondsPerDay = 86400;

}  // namespace

QDate OleBaseDate() { return QDate(1899, 12, 30); }

double ToOleDate(const QDateTime& local) {
  if (!local.isValid()) {
    return 0.0;
  }
  const double days = static_cast<double>(OleBaseDate().daysTo(local.date()));
  const double fraction = local.time().msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0);
  // Before the zero date the fraction is subtracted so that it keeps its size: day -2 at 18:00 is
  // -2.75, not -1.25.
  return days < 0 ? days - fraction : days + fraction;
}

QDateTime FromOleDate(double oleDate) {
  const double wholeDays = std::trunc(oleDate);
  qint64 days = static_cast<qint64>(wholeDays);
  qint64 seconds = std::llround(std::fabs(oleDate - wholeDays) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {
    // Rounding reached the next midnight.
    seconds -= kSecondsPerDay;
    // The time of day runs forward on negative dates too, so the next midnight is one day more
    // there as well.
    days += 1;
  }
  return QDateTime(OleBaseDate().addDays(days), QTime(0, 0).addSecs(static_cast<int>(seconds)));
}
