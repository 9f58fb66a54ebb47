#pragma once

#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSize>

#include "shared/DecodeLimits.h"
#include "shared/ReducedDecode.h"

// Whether a picture of that size has more pixels than a decode may hold; false
// for an unknown (invalid) size.
bool ExceedsDecodeLimit(const QSize& size);

// The largest DCT reduction (1, 2, 4 or 8) at which the whole picture still
// covers the needed size in both directions: the decoder rounds the reduced
// sides up. 1 when no reduction covers it or the sizes are not valid.
int PlanCoveringScale(const QSize& fullSize, const QSize& needed);

// Reads one picture from reader within the limits above and converts it to the
// picture format (PictureFromBitmap). With minimumSide > 0 and a JPEG, the
// result is only the centre square, decoded at a reduced size with at least
// minimumSide pixels a side. frameSize, when given, receives the size of the
// whole picture at the scale it was decoded. A null image when nothing decodes.
QImage DecodeImage(QImageReader& reader, int minimumSide = 0, QSize* frameSize = nullptr);

// Reads the whole picture from reader within the limits above, as a picture. A
// JPEG is decoded at the largest reduction that still covers the needed size
// (PlanCoveringScale); other formats at full size, then scaled down to the
// needed size when they are larger, before the picture is converted, so that
// no second copy at full size is made. fullSize, when given, receives the size
// of the stored picture. A null image when nothing decodes.
QImage DecodeImageCovering(QImageReader& reader, const QSize& needed, QSize* fullSize = nullptr);
