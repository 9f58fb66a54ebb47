/*
 * Checks the readers that take one piece at a time off the front of a command text, and the
 * function that builds this text from arguments. Each reader returns its piece and shortens the
 * string it is given, so the tests compare both results.
 */
#include <functional>

#include <gtest/gtest.h>

#include "helper/CommandLine.h"

namespace {

struct ReaderCase {
  const char* text;
  const char* value;
  const char* rest;
};

// Each case gets its own copy of the text, since the reader changes it in place.
void ExpectReads(const std::function<QString(QString&)>& reader, std::initializer_list<ReaderCase> cases) {
  for (const ReaderCase& c : cases) {
    QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(reader(text), QString::fromUtf8(c.value)) << "[" << c.text << "]";
    EXPECT_EQ(text, QString::fromUtf8(c.rest)) << "[" << c.text << "]";
  }
}

// An empty name has two meanings that only the rest tells apart: a lone dash is consumed, while
// text without a leading dash stays whole.
TEST(CommandLine, NextOptionReadsAnUpperCasedNameUpToTheBlank) {
  ExpectReads(NextOption, {
                              {"-process \"a.jpg\"", "PROCESS", " \"a.jpg\""},
                              {"  -DeBuG -version", "DEBUG", " -version"},
                              {"-version", "VERSION", ""},
                              {"-", "", ""},
                              {"- x", "", " x"},
                              {"\"a.jpg\" -output", "", "\"a.jpg\" -output"},
                              {"", "", ""},
                          });
}

// Blanks before the word are skipped, but those after it stay in the rest.
TEST(CommandLine, NextWordReadsUpToTheBlank) {
  ExpectReads(NextWord, {
                            {"2000", "2000", ""},
                            {"  2000  -x", "2000", "  -x"},
                            {"", "", ""},
                        });
}

TEST(CommandLine, NextQuotedParameterNeedsAFilledPairOfQuotes) {
  ExpectReads(NextQuotedParameter, {
                                       {"\"/pics/a b.jpg\" -output", "/pics/a b.jpg", " -output"},
                                       {"  \"x\"", "x", ""},
                                       {"\"x\"\"y\"", "x", "\"y\""},
                                       // Empty pair, no closing quote, no opening quote: nothing is consumed.
                                       {"\"\" -output", "", "\"\" -output"},
                                       {"\"/pics/a.jpg -output", "", "\"/pics/a.jpg -output"},
                                       {"/pics/a.jpg -output", "", "/pics/a.jpg -output"},
                                   });
}

// Only the outer blanks are trimmed; the double blank inside the quoted path must survive, whether
// the text arrives in pieces or as one argument.
TEST(CommandLine, CommandTextJoinsArgumentsWithSingleBlanks) {
  const QString expected = QStringLiteral("-process \"/pics/a  b.jpg\" -output \"/tmp/LS1\"");
  EXPECT_EQ(CommandText({QStringLiteral("-process"), QStringLiteral("\"/pics/a  b.jpg\""), QStringLiteral("-output"),
                         QStringLiteral("\"/tmp/LS1\"")}),
            expected);
  EXPECT_EQ(CommandText({QStringLiteral("  -process \"/pics/a  b.jpg\" -output \"/tmp/LS1\" ")}), expected);
  EXPECT_EQ(CommandText({}), QString());
}

}  // namespace
