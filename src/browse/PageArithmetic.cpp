/*
 * Turns a view's size and scroll state into a page count, a current page and an entry index,
 * counting whole cells and at least one per direction, so perPage cannot be 0.
 */
#include "browse/PageArithmetic.h"

#include <algorithm>

PagePosition ComputePagePosition(std::int32_t totalImages, int clientWidth, int clientHeight,
                                 const std::optional<ScrollRange>& scroll) {
  const int columns = std::max(clientWidth / kCellWidth, 1);
  const int rows = std::max(clientHeight / kCellHeight, 1);
  const std::int64_t perPage = static_cast<std::int64_t>(columns) * rows;
  PagePosition result;
  // Rounds up: with 15 cells a page, 31 images give 30 / 15 + 1 = 3 pages.
  result.Pages = static_cast<int>((totalImages - 1) / perPage + 1);
  int firstRow = 0;
  bool atEnd = false;
  if (scroll) {
    firstRow = scroll->Position / kCellHeight;
    // With 1190 pixels of rows in a 600 pixel view, the last position is 590 and 590 + 600 > 1189.
    atEnd = scroll->Position + scroll->Page > scroll->Maximum && scroll->Maximum > 0;
  }
  if (atEnd) {
    result.Index = totalImages - 1;
    result.CurrentPage = result.Pages;
  } else {
    const std::int64_t index = static_cast<std::int64_t>(columns) * firstRow;
    result.Index = static_cast<std::int32_t>(std::clamp<std::int64_t>(index, 0, totalImages - 1));
    result.CurrentPage = static_cast<int>(std::min<std::int64_t>(result.Index / perPage + 1, result.Pages));
  }
  return result;
}
