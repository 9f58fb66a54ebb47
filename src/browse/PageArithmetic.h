#pragma once

#include <cstdint>
#include <optional>

// Where a browser stands in its list, for the page panels: pages of whole
// 155 x 170 cells, the page shown and the entry whose date the date panel
// shows.
inline constexpr int kCellWidth = 155;
inline constexpr int kCellHeight = 170;

// The vertical scroll state of the list: position of the top of the view,
// visible height and the largest position the view can take plus the visible
// height less one (the last pixel of the scrolled range).
struct ScrollRange {
  int Position = 0;
  int Page = 0;
  int Maximum = 0;
};

struct PagePosition {
  int Pages = 0;
  int CurrentPage = 0;
  // The entry at the top left of the view (the last one at the end).
  std::int32_t Index = 0;
};

// For totalImages >= 1 entries in a view of the given client size.
PagePosition ComputePagePosition(std::int32_t totalImages, int clientWidth, int clientHeight,
                                 const std::optional<ScrollRange>& scroll);
