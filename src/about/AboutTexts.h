#pragma once

#include <QDate>
#include <QString>

// Texts shown by the about, readme and splash windows.

// The first year of the copyright notice.
inline constexpr int kFirstCopyrightYear = 2026;

// Text 164 with "[0]" filled in: nothing up to the first year, afterwards a
// hyphen and the year of today ("2026-2027").
QString CopyrightText(const QDate& today);

// Text 163, a space and the program's version.
QString VersionText();

// The seasonal greeting: text 6 then text 7, "\n" turned into line breaks.
QString GreetingText();

// The readme ticker: the program's name, " v", the version, "  --  " and text 223.
QString TickerText();

// True on 24 and 25 December of today's date (the program's clock).
bool IsChristmasDate();
