/*
 * Picks the strongest JPEG reduction whose centre square still has the wanted side, and aligns
 * that square to the scale.
 */
#include "shared/ReducedDecode.h"

#include <algorithm>

ReducedDecode PlanReducedDecode(const QSize& fullSize, int minimumSide) {
  ReducedDecode plan;
  plan.FrameSize = fullSize;
  if (!fullSize.isValid() || minimumSide <= 0) {
    return plan;
  }
  const int side = std::min(fullSize.width(), fullSize.height());
  for (const int scale : {8, 4, 2}) {
    if (side / scale >= minimumSide) {
      plan.Scale = scale;
      break;
    }
  }
  if (plan.Scale == 1) {
    return plan;
  }
  // For 4000 x 3000 and minimumSide 200, s is 8: x is 500 rounded down to 496, y is 0, the
  // 3000-pixel square gives 375 x 375 and the frame is 500 x 375.
  const int s = plan.Scale;
  const int alignedSide = side - side % s;
  const int x = (fullSize.width() - side) / 2 / s * s;
  const int y = (fullSize.height() - side) / 2 / s * s;
  plan.ClipRect = QRect(x, y, alignedSide, alignedSide);
  plan.OutputSize = QSize(alignedSide / s, alignedSide / s);
  plan.FrameSize = QSize((fullSize.width() + s - 1) / s, (fullSize.height() + s - 1) / s);
  return plan;
}
