/*
 * Walks the source row by row, asks TargetOf where each pixel lands and writes it there. Source
 * and target must be separate buffers, since a pixel may land on one not yet read.
 */
#include "shared/OrientationCodes.h"

namespace {

struct Position {
  int x;
  int y;
};

// Where source pixel (x, y) of a w x h picture lands for orientation o (2 to 8).
Position TargetOf(int o, int x, int y, int w, int h) {
  // Code 6 on a 3 x 2 picture sends pixel (0, 0) to (1, 0), the top right corner of the 2 x 3
  // target. The default branch takes any other code as 8, so callers keep to 2 to 8.
  switch (o) {
    case 2:
      return {w - 1 - x, y};
    case 3:
      return {w - 1 - x, h - 1 - y};
    case 4:
      return {x, h - 1 - y};
    case 5:
      return {y, x};
    case 6:
      return {h - 1 - y, x};
    case 7:
      return {h - 1 - y, w - 1 - x};
    default:
      return {y, w - 1 - x};  // 8
  }
}

}  // namespace

bool OrientationSwapsSides(std::int16_t orientation) { return orientation >= 5 && orientation <= 8; }

void OrientPixels(const std::uint32_t* source, int width, int height, std::int16_t orientation, std::uint32_t* target) {
  const int targetWidth = OrientationSwapsSides(orientation) ? height : width;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* line = source + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const Position to = TargetOf(orientation, x, y, width, height);
      target[static_cast<std::ptrdiff_t>(to.y) * targetWidth + to.x] = line[x];
    }
  }
}
