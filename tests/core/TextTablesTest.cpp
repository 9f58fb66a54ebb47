/*
 * Checks how scrambled table entries are decoded, how lookups follow the language, and how sizes,
 * format names and marker texts are put together. Scramble undoes the decoding, so a text can be
 * sent both ways and compared, while other tests read the embedded resources themselves. Tests
 * that use TextTablesTest rely on its fixture for loaded tables; the plain ones load what they
 * need or need nothing.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include "AppTestSupport.h"
#include "core/TextScrambleKey.h"
#include "core/colDynArray.h"

namespace {

using TextTablesTest = AppTest;

// Each UTF-8 byte is combined with the key by XOR and written as two hex digits. Applying the same
// XOR again restores the byte, so this is the exact reverse of UnscrambleEntry. The cast keeps
// bytes above 127 from turning negative.
QString Scramble(const QString& text) {
  QString hex;
  for (const char c : text.toUtf8()) {
    hex += QStringLiteral("%1").arg(static_cast<unsigned char>(c) ^ kTextScrambleKey, 2, 16, QLatin1Char('0'));
  }
  return hex.toUpper();
}

TEST(UnscrambleEntry, TurnsHexPairsBackIntoUtf8Text) {
  // Mixes characters of one, two and three bytes with a marker, a backslash and the table's own
  // separator, all of which must come back unchanged.
  const QString text = QStringLiteral("Fran\u00e7ais [0]\\n\u4e2d|");
  EXPECT_EQ(UnscrambleEntry(Scramble(text)), text);
  // The digits are accepted in lower case too, although the tables use upper case.
  EXPECT_EQ(UnscrambleEntry(Scramble(text).toLower()), text);
  EXPECT_EQ(UnscrambleEntry(QString()), QString());
  EXPECT_EQ(UnscrambleEntry(Scramble(QStringLiteral("A"))), QStringLiteral("A"));
  // A last single digit is a byte of its own (here not valid UTF-8 by itself).
  EXPECT_EQ(UnscrambleEntry(Scramble(QStringLiteral("ok")) + QStringLiteral("0")),
            QStringLiteral("ok") + QString::fromUtf8(QByteArray(1, static_cast<char>(kTextScrambleKey))));
  // G is not a hex digit, and one bad digit makes the whole entry empty rather than partly
  // decoded.
  EXPECT_EQ(UnscrambleEntry(QStringLiteral("4G")), QString());
}

TEST(UnscrambleEntry, DecodesALineOfTheEmbeddedConstantTable) {
  const QString table = LoadTableResource(QStringLiteral("CONST"));
  // Table lines end in a carriage return and a line feed. The "$" matches only before the line
  // feed, so the carriage return has to be named in the pattern.
  const QRegularExpression line(QStringLiteral("^100\\|([0-9A-F]*)\\r$"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(table);
  ASSERT_TRUE(match.hasMatch());
  ASSERT_TRUE(LoadConstTable());
  EXPECT_EQ(UnscrambleEntry(match.captured(1)), GetConst(100));
}

TEST(LoadTableResource, EmbeddedTablesUseTheScrambledLineFormat) {
  // The whole table must consist of lines with a number, a separator and complete hex pairs; one
  // odd digit or a different line end fails it.
  const QRegularExpression format(QStringLiteral("^(\\d+\\|([0-9A-F]{2})*\\r\\n)+$"));
  for (const char* name : {"EN", "FR", "CONST"}) {
    const QString table = LoadTableResource(QString::fromLatin1(name));
    EXPECT_TRUE(format.match(table).hasMatch()) << name;
    std::unique_ptr<colDynArray> entries = ParseKeyedLines(table, QStringLiteral("|"));
    ASSERT_NE(entries, nullptr) << name;
    EXPECT_GT(entries->Count(), 3) << name;
  }
  // A resource that does not exist gives empty text.
  EXPECT_TRUE(LoadTableResource(QStringLiteral("DE")).isEmpty());
}

TEST_F(TextTablesTest, LookupsGiveEmptyTextForMissingIds) {
  EXPECT_TRUE(GetText(99999).isEmpty());
  EXPECT_TRUE(GetConst(-1).isEmpty());
  EXPECT_FALSE(GetText(101).isEmpty());
  EXPECT_FALSE(GetConst(100).isEmpty());
}

TEST_F(TextTablesTest, LanguageChoosesTheTable) {
  ASSERT_TRUE(LoadTextTable(2));
  const QString french = GetText(507);
  // Language 7 does not exist, so English is loaded instead and the call still succeeds.
  ASSERT_TRUE(LoadTextTable(7));
  const QString english = GetText(507);
  ASSERT_TRUE(LoadTextTable(1));
  EXPECT_EQ(GetText(507), english);
  EXPECT_FALSE(french.isEmpty());
  EXPECT_NE(french, english);
}

TEST(LanguageCode, FrenchForTwoEnglishOtherwise) {
  EXPECT_EQ(LanguageCode(2), "fr");
  for (const int language : {1, 7, 0, -2}) {
    EXPECT_EQ(LanguageCode(language), "en") << language;
  }
}

TEST_F(TextTablesTest, LocalizedFileNameNamesTheActiveLanguage) {
  // If the constant held no marker, the last check of this test would pass without proving
  // anything.
  ASSERT_TRUE(GetConst(3).contains(QStringLiteral("[0]")));
  Settings.Language = 2;
  // Replacing works in place, so it is done on a copy.
  EXPECT_EQ(LocalizedFileName(), QString(GetConst(3)).replace(QStringLiteral("[0]"), QStringLiteral("fr")));
  Settings.Language = 5;
  EXPECT_TRUE(LocalizedFileName().contains(QStringLiteral("en")));
  EXPECT_FALSE(LocalizedFileName().contains(QStringLiteral("[0]")));
}

TEST_F(TextTablesTest, FormatByteSizeChoosesTheUnit) {
  // The expected texts use the system's decimal sign, so the test also passes where that is a
  // comma.
  const QString point = QLocale::system().decimalPoint();
  // Below 1024 the number is shown whole, then with one decimal, then with two: 1536 / 1024 gives
  // 1.5. The unit is chosen before rounding, so 1048575 shows as 1024.0 in the smaller unit. Sizes
  // beyond the largest unit just grow, as in 2048.00. Text that holds a number counts as one;
  // anything else gives "N/A".
  const struct {
    QVariant value;
    QString expected;
  } cases[] = {
      {0, "0 " + GetText(12)},
      {1023, "1023 " + GetText(12)},
      {1024, "1" + point + "0 " + GetText(11)},
      {1536, "1" + point + "5 " + GetText(11)},
      {QStringLiteral("2048"), "2" + point + "0 " + GetText(11)},
      {1048575, "1024" + point + "0 " + GetText(11)},
      {1048576, "1" + point + "00 " + GetText(10)},
      {1073741824LL, "1" + point + "00 " + GetText(9)},
      {5000000000LL, "4" + point + "66 " + GetText(9)},
      {2199023255552LL, "2048" + point + "00 " + GetText(9)},
      {QStringLiteral("abc"), "N/A"},
      {QString(), "N/A"},
      {QVariant(), "N/A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatByteSize(c.value), c.expected) << c.value.toString().toStdString();
  }
}

TEST(FormatName, FixedNamesOfTheFormatCodes) {
  // Codes 1 to 9 have names; 0 and codes on either side of the range give "Unknown".
  const char* const expected[] = {"Unknown", "JPEG", "PNG",  "GIF", "BMP",    "TIFF",
                                  "HEIF",    "AVIF", "WebP", "RAW", "Unknown"};
  for (int code = 0; code <= 10; ++code) {
    EXPECT_EQ(FormatName(code), QString::fromLatin1(expected[code])) << code;
  }
  EXPECT_EQ(FormatName(-1), "Unknown");
}

TEST(ExpandText, FillsPlaceholdersAndLineBreaks) {
  // A marker may come in any order and more than once, and one without a value stays as it is.
  // Inserted values are not searched again: the value "[1]\\n" appears unchanged, so a file name
  // with brackets or a backslash is not altered.
  const struct {
    QString text;
    QStringList values;
    QString expected;
  } cases[] = {
      {"Value must be between [0] and [1].", {"1", "999"}, "Value must be between 1 and 999."},
      {"Replace?\\n\\n[0]", {"/a/b.mdb"}, "Replace?\n\n/a/b.mdb"},
      {"[1] before [0], [0] again", {"x", "y"}, "y before x, x again"},
      {"[0] and [1]", {"only"}, "only and [1]"},
      {"[0]", {"[1]\\n"}, "[1]\\n"},
      {"[x] [] [ ", {"v"}, "[x] [] [ "},
      {"ends with \\", {}, "ends with \\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandText(c.text, c.values), c.expected) << c.text.toStdString();
  }
}

}  // namespace
