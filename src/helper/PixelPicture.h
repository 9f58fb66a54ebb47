#pragma once

#include <cstdint>
#include <vector>

// A picture as the lean Helper holds it, without any picture toolkit: 32-bit
// pixels 0xFFRRGGBB (the byte order B, G, R, X in memory), rows packed top to
// bottom. No pixels means no picture.
struct PixelPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  bool IsNull() const { return Width <= 0 || Height <= 0; }
};

// A width x height picture of unset pixels; a null one for a size that is not positive.
PixelPicture MakePixelPicture(int width, int height);

// The whole picture scaled to exactly width x height: each target pixel is the
// average of the source area it covers when shrinking, and interpolated
// linearly between the nearest source pixels when growing. None for no picture
// or a size that is not positive.
PixelPicture ScalePixels(const PixelPicture& picture, int width, int height);

// The picture turned by the EXIF orientation code (OrientationCodes.h); any
// code outside 2 to 8 returns it unchanged.
PixelPicture OrientPicture(const PixelPicture& picture, std::int16_t orientation);
