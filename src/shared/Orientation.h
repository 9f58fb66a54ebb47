#pragma once

#include <cstdint>

#include <QImage>
#include <QImageIOHandler>

#include "shared/OrientationCodes.h"

// Turns a picture stored in the camera's sensor orientation into the one to
// display, by the EXIF orientation code: 2 mirrored left to right, 3 rotated
// 180 degrees, 4 mirrored top to bottom, 5 transposed, 6 to be turned 90 degrees
// clockwise, 7 transversed, 8 to be turned 90 degrees counter-clockwise. Codes
// 5 to 8 swap width and height. Any other code returns the input picture
// itself; no picture (or an empty one) gives none.
QImage ApplyOrientation(const QImage& picture, std::int16_t orientation);

// The EXIF orientation code (1 to 8) a decoder reports as the transformation
// that makes its picture upright.
std::int16_t OrientationFromTransformation(QImageIOHandler::Transformations transformation);
