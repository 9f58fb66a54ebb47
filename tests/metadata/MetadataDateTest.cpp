/*
 * Runs date texts through ParseExifDate and checks the day numbers that OleDateFromParts gives.
 * Most expected values in the table come from OleDateFromParts itself, so the last test pins that
 * function to plain numbers.
 */
#include <gtest/gtest.h>

#include "metadata/MetadataDate.h"

namespace {

struct DateCase {
  const char* text;
  bool parses;
  double expected;
};

TEST(MetadataDate, ParseExifDateCases) {
  // A day, hour or minute just past its end carries over, as April 31 becomes May 1, while month
  // 13 and day 32 are refused.
  const DateCase cases[] = {
      {"2023:07:14 18:05:09", true, OleDateFromParts(2023, 7, 14, 18, 5, 9)},
      {"2023-07-14T18:05:09+02:00", true, OleDateFromParts(2023, 7, 14, 18, 5, 9)},
      {"1999:12:31 00:00:00", true, 36525.0},
      {"2023:04:31 10:00:00", true, OleDateFromParts(2023, 5, 1, 10, 0, 0)},
      {"2023:07:14 18:60:00", true, OleDateFromParts(2023, 7, 14, 19, 0, 0)},
      {"2023:12:31 24:00:00", true, OleDateFromParts(2024, 1, 1, 0, 0, 0)},
      {"0000:00:00 00:00:00", false, 0},
      {"1900:01:01 00:00:00", false, 0},
      {"2023:13:01 00:00:00", false, 0},
      {"2023:00:01 00:00:00", false, 0},
      {"2023:07:32 00:00:00", false, 0},
      {"2023:07:00 00:00:00", false, 0},
      {"2023:07:14 18:05", false, 0},
      {"    :  :     :  :  ", false, 0},
      {"2023:07:14 18:05:x9", false, 0},
      {"", false, 0},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    // No accepted case gives -1.0, so a refused text must leave the caller's value untouched.
    double date = -1.0;
    EXPECT_EQ(ParseExifDate(QString::fromLatin1(c.text), date), c.parses);
    if (c.parses) {
      EXPECT_NEAR(date, c.expected, 1e-9);
    } else {
      EXPECT_EQ(date, -1.0);
    }
  }
}

TEST(MetadataDate, OleDatesCountDaysFromTheEpoch) {
  EXPECT_DOUBLE_EQ(OleDateFromParts(1899, 12, 30, 0, 0, 0), 0.0);
  // January 1 is two days after December 30, and noon adds half a day.
  EXPECT_DOUBLE_EQ(OleDateFromParts(1900, 1, 1, 12, 0, 0), 2.5);
  EXPECT_NEAR(OleDateFromParts(2023, 7, 14, 18, 5, 9), 45121.0 + (18 * 3600 + 5 * 60 + 9) / 86400.0, 1e-9);
}

}  // namespace
