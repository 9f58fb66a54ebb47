/*
 * Builds the display strings from numbered texts, the version and the date, anew on each call, so
 * that a window can refresh itself by asking again.
 */
#include "about/AboutTexts.h"

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Clock.h"
#include "shared/ProgramVersion.h"

QString CopyrightText(const QDate& today) {
  // A clock set to 2026 or earlier gives an empty range; in 2028 the range is "-2028".
  const QString range = today.year() > kFirstCopyrightYear ? QStringLiteral("-%1").arg(today.year()) : QString();
  return ExpandText(GetText(TextId::CopyrightNotice), {range});
}

QString VersionText() { return GetText(TextId::VersionLabel) + QLatin1Char(' ') + GetProgramVersion(); }

QString GreetingText() { return ExpandText(GetText(TextId::GreetingFirstLine) + GetText(TextId::GreetingSecondLine)); }

QString TickerText() {
  return GetConst(ConstId::ProgramName) + QStringLiteral(" v") + GetProgramVersion() + QStringLiteral("  --  ") +
         GetText(TextId::TickerSlogan);
}

bool IsChristmasDate() {
  const QDate today = CurrentClock().Today();
  return today.month() == 12 && (today.day() == 24 || today.day() == 25);
}
