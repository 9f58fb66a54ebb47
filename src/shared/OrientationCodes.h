#pragma once

#include <cstdint>

// The EXIF orientation codes on plain 32-bit pixels, without any picture
// toolkit, so that the lean Helper and the picture routines share one table:
// 2 mirrored left to right, 3 rotated 180 degrees, 4 mirrored top to bottom,
// 5 transposed, 6 to be turned 90 degrees clockwise, 7 transversed, 8 to be
// turned 90 degrees counter-clockwise.

// Whether the orientation code turns the picture by a quarter (5 to 8), so that
// the upright picture has width and height swapped.
bool OrientationSwapsSides(std::int16_t orientation);

// Copies a width x height picture (rows packed one after the other) from source
// to target turned by the orientation code (2 to 8); target holds as many
// pixels, width and height swapped for codes 5 to 8.
void OrientPixels(const std::uint32_t* source, int width, int height, std::int16_t orientation, std::uint32_t* target);
