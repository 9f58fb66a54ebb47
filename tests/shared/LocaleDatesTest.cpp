/*
 * Checks dates held as a count of days with the time as a fraction, and their conversion to and
 * from regional text. Expected values are built from calendar parts through ToOleDate, so the
 * first test, which pins that conversion to known numbers, supports the others.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "shared/LocaleDates.h"
#include "shared/OleDate.h"

namespace {

double Ole(int year, int month, int day, int hour, int minute, int second) {
  return ToOleDate(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// Day 0 is 30 December 1899. Below zero the fraction still counts forward from midnight: -1.25 is
// day -1 plus a quarter day, so 29 December at 6:00, not 28 December at 18:00.
TEST(OleDate, ConvertsBothWaysAroundTheBaseDate) {
  const struct {
    double ole;
    QDateTime moment;
  } cases[] = {
      {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
      {0.75, QDateTime(QDate(1899, 12, 30), QTime(18, 0))},
      {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
      {45121.0 + (18 * 3600 + 5 * 60 + 9) / 86400.0, QDateTime(QDate(2023, 7, 14), QTime(18, 5, 9))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromOleDate(c.ole), c.moment) << c.ole;
    EXPECT_NEAR(ToOleDate(c.moment), c.ole, 1e-9) << c.ole;
  }
  // Just below midnight rounds to the next day, not to a time of 24:00.
  EXPECT_EQ(FromOleDate(45121.9999999), QDateTime(QDate(2023, 7, 15), QTime(0, 0)));
}

TEST(LocaleDates, UsRegionalTextFollowsTheMidnightAndZeroDateRules) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // A time of midnight is left out after a date, and day zero is left out before a time. For 0.0
  // both would vanish, so the time is kept. One second past midnight already brings the time back.
  const struct {
    double ole;
    const char* text;
  } cases[] = {
      {Ole(2023, 7, 14, 18, 5, 9), "7/14/2023 6:05:09 PM"},
      {Ole(2023, 7, 14, 0, 0, 0), "7/14/2023"},
      {Ole(1999, 12, 31, 0, 0, 1), "12/31/1999 12:00:01 AM"},
      {0.75, "6:00:00 PM"},
      {0.0, "12:00:00 AM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateToLocaleText(c.ole, us), QString::fromUtf8(c.text));
  }
}

TEST(LocaleDates, TextReadsBackToTheSameSecondInEveryLocale) {
  const QLocale locales[] = {
      QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France),
      QLocale(QLocale::German, QLocale::Germany),       QLocale(QLocale::English, QLocale::UnitedKingdom),
      QLocale(QLocale::Japanese, QLocale::Japan),       QLocale::c()};
  // The years 1950 and 2068 show whether the century survives the text.
  const double dates[] = {Ole(2023, 7, 14, 18, 5, 9),
                          Ole(2023, 7, 14, 0, 0, 0),
                          Ole(2001, 1, 2, 12, 0, 0),
                          Ole(2068, 11, 30, 23, 59, 59),
                          Ole(1950, 5, 6, 7, 8, 9),
                          0.5,
                          0.0};
  for (const QLocale& locale : locales) {
    for (const double date : dates) {
      const QString text = DateToLocaleText(date, locale);
      // Starts at a value that matches none of the dates, so a call that succeeds without setting
      // it is noticed.
      double back = -1.0;
      ASSERT_TRUE(LocaleTextToDate(text, back, locale)) << locale.name().toStdString() << " " << text.toStdString();
      // Compared as moments, because the fractions may differ slightly after passing through text.
      EXPECT_EQ(FromOleDate(back), FromOleDate(date)) << locale.name().toStdString() << " " << text.toStdString();
    }
  }
}

TEST(LocaleDates, FrenchTextUsesDayMonthOrderAndTwentyFourHours) {
  const QLocale french(QLocale::French, QLocale::France);
  EXPECT_EQ(DateToLocaleText(Ole(2023, 7, 14, 18, 5, 9), french), QStringLiteral("14/07/2023 18:05:09"));
  double back = 0;
  EXPECT_FALSE(LocaleTextToDate(QStringLiteral("not a date"), back, french));
}

}  // namespace
