#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Number of items of a list, as the 32-bit totals of the album windows hold it.
template <typename Item>
std::int32_t CountArrayItems(const std::vector<Item>& items) {
  constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(items.size(), kLargest));
}
