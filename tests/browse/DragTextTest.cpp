/*
 * Checks the text that a drag of files carries: a source number, a bar, then file ids separated by
 * commas. Writing and reading are tested as a pair, then reading alone with text of foreign
 * origin, where unusable parts are skipped.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "browse/DragText.h"

namespace {

TEST(DragTextTest, WritesSourceBarAndIds) {
  EXPECT_EQ(MakeDragText(812, {7, 9}), "812|7,9");
  // This source is 2 to the power of 47, so it is lost if it passes through 32 bits anywhere.
  EXPECT_EQ(MakeDragText(140737488355328ULL, {5}), "140737488355328|5");
}

TEST(DragTextTest, ReadsWhatItWrites) {
  // The ids are out of order on purpose, since reading must keep their order.
  const QString text = MakeDragText(140737488355328ULL, {3, 1, 2});
  std::uint64_t source = 0;
  ASSERT_TRUE(ReadDragSource(text, source));
  EXPECT_EQ(source, 140737488355328ULL);
  EXPECT_EQ(ReadDragFileIds(text), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST(DragTextTest, ReadsTextFromOtherPlaces) {
  struct Case {
    const char* text;
    bool hasSource;
    std::uint64_t source;
    std::vector<std::int32_t> ids;
  };
  // A bar is enough for a source, which is read from its leading digits: "12abc" gives 12 and
  // "abc" gives 0. Ids that are zero, negative, fractional or too large are dropped one by one,
  // and blanks around an id are ignored.
  const std::vector<Case> cases{
      {"no bar at all", false, 0, {}},
      {"", false, 0, {}},
      {"812|", true, 812, {}},
      {"|4,5", true, 0, {4, 5}},
      {"abc|4", true, 0, {4}},
      {"12abc|4", true, 12, {4}},
      {"812|0,-3,x,,7, 8 ,9.5", true, 812, {7, 8}},
      {"812|7|9", true, 812, {}},
      {"812|99999999999,6", true, 812, {6}},
  };
  for (const Case& c : cases) {
    std::uint64_t source = 0;
    EXPECT_EQ(ReadDragSource(QString::fromUtf8(c.text), source), c.hasSource) << c.text;
    if (c.hasSource) {
      EXPECT_EQ(source, c.source) << c.text;
    }
    EXPECT_EQ(ReadDragFileIds(QString::fromUtf8(c.text)), c.ids) << c.text;
  }
}

// The viewer takes a drop of exactly one file: any second element, valid or
// not, refuses it.
TEST(DragTextTest, ReadsASingleFileIdOnly) {
  const struct {
    const char* text;
    std::int32_t id;
  } cases[] = {
      {"812|7", 7}, {"|7", 7},     {"abc| 7 ", 7}, {"812|7,9", 0}, {"812|7,", 0}, {"812|7,x", 0},
      {"812|", 0},  {"no bar", 0}, {"", 0},        {"812|0", 0},   {"812|-3", 0}, {"812|x", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSingleDragFileId(QString::fromUtf8(c.text)), c.id) << c.text;
  }
}

}  // namespace
