/*
 * Turns the fixed-column EXIF date text into a day count whose fraction is the time of day.
 * ParseExifDate cuts out six numbers by position, checks the date part and leaves the arithmetic
 * to OleDateFromParts.
 */
#include "metadata/MetadataDate.h"

#include <QDate>

namespace {

constexpr qsizetype kExifDateLength = 19;
constexpr double kSecondsPerDay = 86400.0;

// The 16-bit number in the characters from (0-based) start, or false.
bool ReadDatePart(const QString& text, qsizetype start, qsizetype length, int& value) {
  bool ok = false;
  // Trimming lets a space-padded part such as " 5" through, while an all-blank part fails.
  value = text.mid(start, length).trimmed().toShort(&ok, 10);
  return ok;
}

}  // namespace

double OleDateFromParts(int year, int month, int day, int hour, int minute, int second) {
  static const qint64 kOleEpoch = QDate(1899, 12, 30).toJulianDay();
  // Counting from the first of the month keeps QDate valid whatever the day: 31 April is 1 April
  // plus 30 days, so 1 May.
  const qint64 firstOfMonth = QDate(year, month, 1).toJulianDay() - kOleEpoch;
  const double seconds = hour * 3600.0 + minute * 60.0 + second;
  return static_cast<double>(firstOfMonth + day - 1) + seconds / kSecondsPerDay;
}

bool ParseExifDate(const QString& text, double& date) {
  if (text.size() < kExifDateLength) {
    return false;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDatePart(text, 0, 4, year) || !ReadDatePart(text, 5, 2, month) || !ReadDatePart(text, 8, 2, day) ||
      !ReadDatePart(text, 11, 2, hour) || !ReadDatePart(text, 14, 2, minute) || !ReadDatePart(text, 17, 2, second)) {
    return false;
  }
  if (year <= 1900 || month < 1 || month > 12 || day < 1 || day > 31) {
    return false;
  }
  date = OleDateFromParts(year, month, day, hour, minute, second);
  return true;
}
