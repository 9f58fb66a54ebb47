#include <gtest/gtest.h>

#include <QDate>

#include "AppTestSupport.h"
#include "about/AboutTexts.h"
#include "platform/Clock.h"
#include "shared/ProgramVersion.h"

using AboutTextsTest = AppTest;

TEST_F(AboutTextsTest, ChristmasIsTheTwentyFourthAndTwentyFifthOfDecember) {
  ManualClock& clock = ManualClock::Install();
  // The days just outside the range catch an off-by-one error; 24 November catches a check that
  // looks at the day but not the month.
  const struct {
    QDate day;
    bool christmas;
  } cases[] = {{QDate(2026, 12, 23), false},
               {QDate(2026, 12, 24), true},
               {QDate(2026, 12, 25), true},
               {QDate(2026, 12, 26), false},
               {QDate(2027, 11, 24), false}};
  for (const auto& c : cases) {
    clock.SetToday(c.day);
    EXPECT_EQ(IsChristmasDate(), c.christmas) << c.day.toString(Qt::ISODate).toStdString();
  }
  InstallClock(nullptr);
}

TEST_F(AboutTextsTest, CopyrightCarriesAYearRangeOnlyAfterTheFirstYear) {
  EXPECT_EQ(CopyrightText(QDate(2026, 6, 1)), QStringLiteral("Copyright © 2026 The Lumenstack developers"));
  // The first day of the second year is the earliest date that shows a range.
  EXPECT_EQ(CopyrightText(QDate(2027, 1, 1)), QStringLiteral("Copyright © 2026-2027 The Lumenstack developers"));
  // A clock set before the first year shows no backwards range.
  EXPECT_EQ(CopyrightText(QDate(2020, 1, 1)), QStringLiteral("Copyright © 2026 The Lumenstack developers"));
  // With table 2 the holder's name is translated while the years keep their form.
  ASSERT_TRUE(LoadTextTable(2));
  EXPECT_EQ(CopyrightText(QDate(2027, 1, 1)), QStringLiteral("Copyright © 2026-2027 Les développeurs de Lumenstack"));
}

TEST_F(AboutTextsTest, GreetingVersionAndTickerTexts) {
  EXPECT_EQ(GreetingText(), QStringLiteral("Merry Christmas\nand a Happy New Year!"));
  // The version is read rather than written out, so a new release does not break the test.
  EXPECT_EQ(VersionText(), QStringLiteral("Version ") + GetProgramVersion());
  EXPECT_EQ(TickerText(), QStringLiteral("Lumenstack v") + GetProgramVersion() +
                              QStringLiteral("  --  Your photos, sorted and always at hand."));
}
