/*
 * Checks how the number of pages, the current page and the first visible entry follow from the
 * view's size and scroll position.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "browse/PageArithmetic.h"

namespace {

TEST(PageArithmeticTest, PagesCurrentPageAndFirstVisibleEntry) {
  struct Case {
    const char* name;
    int total;
    int width;
    int height;
    // Empty when the view has no scroll range; the position then counts as the top.
    std::optional<ScrollRange> scroll;
    int pages;
    int currentPage;
    // Counted from 0, while the pages count from 1.
    int index;
  };
  // 4 columns x 3 rows = 12 per page in a 640 x 520 view.
  const std::vector<Case> cases{
      {"one file", 1, 640, 520, std::nullopt, 1, 1, 0},
      {"exactly one page", 12, 640, 520, std::nullopt, 1, 1, 0},
      {"one more than a page", 13, 640, 520, ScrollRange{0, 520, 679}, 2, 1, 0},
      {"second row at top", 100, 640, 520, ScrollRange{170, 520, 4419}, 9, 1, 4},
      {"third page", 100, 640, 520, ScrollRange{1020, 520, 4419}, 9, 3, 24},
      {"at the very end", 100, 640, 520, ScrollRange{3900, 520, 4419}, 9, 9, 99},
      {"one pixel before the end", 100, 640, 520, ScrollRange{3899, 520, 4419}, 9, 8, 88},
      {"narrower than a cell", 5, 100, 100, ScrollRange{340, 100, 849}, 5, 3, 2},
      {"position beyond the entries", 10, 640, 520, ScrollRange{9999, 520, 0}, 1, 1, 9},
      {"no room at all", 3, 0, 0, std::nullopt, 3, 1, 0},
  };
  // Rows are 170 pixels high: position 1020 is row 6, entry 6 x 4 = 24, page 24 / 12 + 1 = 3. At
  // 3899 it is row 22, entry 88, page 8; one pixel further is the end, which gives the last entry
  // and page.
  for (const Case& c : cases) {
    const PagePosition position = ComputePagePosition(c.total, c.width, c.height, c.scroll);
    EXPECT_EQ(position.Pages, c.pages) << c.name;
    EXPECT_EQ(position.CurrentPage, c.currentPage) << c.name;
    EXPECT_EQ(position.Index, c.index) << c.name;
  }
}

}  // namespace
