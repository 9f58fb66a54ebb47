#pragma once

#include <QRect>
#include <QSize>

// How a JPEG decode can be reduced when only the centre square of the picture
// is needed at no fewer than a given number of pixels a side: the decoder keeps
// the square (aligned to the scale) and scales it by 1/2, 1/4 or 1/8 in the DCT.
struct ReducedDecode {
  int Scale = 1;     // 1, 2, 4 or 8
  QRect ClipRect;    // in the full picture's pixels
  QSize OutputSize;  // ClipRect divided by Scale
  QSize FrameSize;   // the whole picture divided by Scale, rounded up
};

// The reduction for a full picture size and the side the square must keep;
// Scale 1 with the full size as frame when no reduction applies.
ReducedDecode PlanReducedDecode(const QSize& fullSize, int minimumSide);
