/*
 * Runs ShortCaption over a table of texts and limits, checking that a long text is cut to the
 * limit with the ellipsis counted in and that no character is split.
 */
#include <gtest/gtest.h>

#include <QString>

#include "mainwindow/ShortCaption.h"

namespace {

TEST(ShortCaption, LongTextsEndInAnEllipsisBetweenWholeCharacters) {
  const QString ellipsis(QChar(0x2026));
  const QString accented = QStringLiteral("e\u0301");  // e and a combining acute accent
  const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xB7");
  struct Case {
    QString text;
    int max;
    QString shown;
  };
  // Summer has 6 characters for a limit of 5, so 4 stay and the ellipsis is the fifth. The
  // accented e and the emoji take two QChars each but count as one.
  const Case cases[] = {
      {QStringLiteral("Trips"), 5, QStringLiteral("Trips")},
      {QStringLiteral("Summer"), 5, QStringLiteral("Summ") + ellipsis},
      {QStringLiteral("Sea and sun"), 5, QStringLiteral("Sea") + ellipsis},  // no blank before the ellipsis
      {QStringLiteral("Caf") + accented + QStringLiteral("s"), 5,
       QStringLiteral("Caf") + accented + QStringLiteral("s")},
      {QStringLiteral("Caf") + accented + QStringLiteral("s!"), 5, QStringLiteral("Caf") + accented + ellipsis},
      {emoji + emoji + emoji, 2, emoji + ellipsis},
      {QString(255, QLatin1Char('x')), kMaxCaptionCharacters,
       QString(kMaxCaptionCharacters - 1, QLatin1Char('x')) + ellipsis},
      {QString(), 5, QString()},
  };
  for (const Case& run : cases) {
    EXPECT_EQ(ShortCaption(run.text, run.max), run.shown) << run.text.toStdString();
  }
}

}  // namespace
