/*
 * Tests an ordered list of keyed values and the parser that fills one from text lines. Entries are
 * reached by key, in any letter case, or by a position that starts at 1, and values are read back
 * as text. Reading a missing entry gives empty text, while adding a taken key or removing a
 * missing entry raises an error. The parser answers with a null pointer when it refuses a text.
 */
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/colDynArray.h"
#include "shared/Exceptions.h"

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

// Takes the order from Keys and fetches each value by its key, so one comparison checks the order,
// the keys and the lookup.
Entries EntriesOf(const colDynArray& list) {
  Entries entries;
  const QStringList keys = list.Keys();
  for (const QString& key : keys) {
    entries.emplace_back(key, list.Item(key));
  }
  return entries;
}

// Gives 0 when the action raises nothing. CurrentError is called inside the handler, while the
// exception is still being handled.
long ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    return CurrentError().Number;
  }
  return 0;
}

TEST(ParseKeyedLines, CasesThatEveryReaderReliesOn) {
  const struct {
    const char* name;
    QString text;
    QString separator;
    std::optional<Entries> expected;  // nothing: the parse is refused
  } cases[] = {
      {"two lines ended by CR LF", "a|1\r\nb|2\r\n", "|", Entries{{"a", "1"}, {"b", "2"}}},
      {"no final CR LF", "a|1\r\nb|2", "|", Entries{{"a", "1"}, {"b", "2"}}},
      {"comment line first", "// note\r\na|1\r\nb|2\r\n", "|", Entries{{"a", "1"}, {"b", "2"}}},
      {"blank lines between", "a|1\r\n\r\n  \r\nb|2\r\n", "|", Entries{{"a", "1"}, {"b", "2"}}},
      {"key trimmed and lowered, value kept", "  Make |  Canon  \r\nB|x\r\n", "|",
       Entries{{"make", "  Canon  "}, {"b", "x"}}},
      {"empty value", "a|\r\nb|2\r\n", "|", Entries{{"a", ""}, {"b", "2"}}},
      {"a separator inside a value splits it", "version=1.2\r\nurl=https://x/y?a=b\r\n", "=",
       Entries{{"version", "1.2"}, {"url", "https://x/y?a"}, {"b", ""}}},
      {"update answer", "version=1.2\r\nsize=300\r\n", "=", Entries{{"version", "1.2"}, {"size", "300"}}},
      {"repeated key", "a|1\r\nA|2\r\n", "|", std::nullopt},
      {"one pair without line end", "a|1", "|", std::nullopt},
      {"empty text", "", "|", std::nullopt},
      {"key without value token", "//c\r\n//d\r\na", "|", std::nullopt},
      {"accented key lowered", "\u00c9T\u00c9|summer\r\nb|2\r\n", "|",
       Entries{{"\u00e9t\u00e9", "summer"}, {"b", "2"}}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<colDynArray> list = ParseKeyedLines(c.text, c.separator);
    if (!c.expected) {
      EXPECT_EQ(list, nullptr) << c.name;
      continue;
    }
    // Stops here on a null list, which the next line would dereference.
    ASSERT_NE(list, nullptr) << c.name;
    EXPECT_EQ(EntriesOf(*list), *c.expected) << c.name;
  }
}

TEST(ParseKeyedLines, KeysAreFoundInAnyCase) {
  // The parser stores the keys in lower case, yet callers may ask in any case, including the one
  // the text used.
  std::unique_ptr<colDynArray> list = ParseKeyedLines("MODEL|X100\r\nMake|Fuji\r\n", "|");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Item(QStringLiteral("model")), "X100");
  EXPECT_EQ(list->Item(QStringLiteral("MODEL")), "X100");
  EXPECT_EQ(list->Item(QStringLiteral("mAkE")), "Fuji");
  EXPECT_TRUE(list->Exists(QStringLiteral("MAKE")));
}

TEST(colDynArray, KeepsInsertionOrderAndFindsByKeyOrPosition) {
  colDynArray list;
  list.Add("First", 1);
  list.Add("second", QStringLiteral("two"));
  // The accented key shows that ignoring case goes beyond the letters A to Z.
  list.Add("\u00c9t\u00e9", 3.5);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Keys(), QStringList({"First", "second", "\u00c9t\u00e9"}));
  EXPECT_EQ(list.Values(), QStringList({"1", "two", "3.5"}));
  EXPECT_EQ(list.Item(2), "two");
  EXPECT_EQ(list.Item("first"), "1");
  EXPECT_EQ(list.Item("\u00e9T\u00c9"), "3.5");

  // A known key keeps its place and gets the new value; an unknown one is appended, so "fourth"
  // comes last.
  list.SetValue("SECOND", "2");
  list.SetValue("fourth", 4);
  EXPECT_EQ(list.Values(), QStringList({"1", "2", "3.5", "4"}));

  // Removing closes the gap: "second" moves from position 2 to 1. Keys must still lead to the
  // right values after the shift, as the later lookups check.
  list.Remove(1);
  EXPECT_EQ(list.Item(1), "2");
  list.Remove("\u00e9t\u00e9");
  EXPECT_EQ(list.Keys(), QStringList({"second", "fourth"}));
  EXPECT_EQ(list.Item("fourth"), "4");
  EXPECT_EQ(list.Item(2), "4");
}

TEST(colDynArray, KeysKeepTheSeparatorCharacter) {
  colDynArray list;
  list.Add("a|b", 1);
  EXPECT_EQ(list.Keys(), QStringList({"a|b"}));
}

TEST(colDynArray, ItemNeverRaisesButAddAndRemoveDo) {
  colDynArray list;
  // A missing entry reads like one that holds empty text; Exists tells the two apart.
  EXPECT_EQ(list.Item("missing"), "");
  EXPECT_EQ(list.Item(0), "");
  EXPECT_EQ(list.Item(1), "");
  EXPECT_FALSE(list.Exists("missing"));
  EXPECT_TRUE(list.Keys().isEmpty());
  list.Clear();
  EXPECT_EQ(list.Count(), 0);

  list.Add("a", 1);
  // The refused "A" must leave the first value and the count as they were.
  EXPECT_EQ(ErrorNumberOf([&] { list.Add("A", 2); }), kDuplicateKeyError);
  EXPECT_EQ(list.Item("a"), "1");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(ErrorNumberOf([&] { list.Remove("b"); }), kMissingEntryError);
  // With one entry, only position 1 is valid; 2 lies past the end and 0 before the start.
  EXPECT_EQ(ErrorNumberOf([&] { list.Remove(2); }), kMissingEntryError);
  EXPECT_EQ(ErrorNumberOf([&] { list.Remove(0); }), kMissingEntryError);
  EXPECT_EQ(list.Count(), 1);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Exists("a"));
  // After Clear the old key is free again and positions restart at 1.
  list.Add("a", 5);
  EXPECT_EQ(list.Item(1), "5");
}

}  // namespace
