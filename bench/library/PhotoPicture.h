#pragma once

#include <QBrush>
#include <QImage>
#include <QPointF>

// How a generated photo looks: a sky gradient from the top left corner to
// skyEnd, soft shapes of random colours and places, and sensor-like noise.
// The look sets how large the encoded file is and how costly to decode, and
// so the figures of a benchmark.
struct PhotoLook {
  QPointF skyEnd;
  QGradientStops sky;
  quint32 seed = 0;
  int shapes = 0;
  int shapeAlpha = 0;
  int smallestRadius = 0;  // each radius is this plus up to the extra below
  int widestExtra = 0;
  int tallestExtra = 0;
  int noise = 0;  // each pixel moves by up to this much either way
  bool antialiased = false;
};

// A picture that compresses and decodes like a camera's photograph.
QImage PhotoLikePicture(int width, int height, const PhotoLook& look);
