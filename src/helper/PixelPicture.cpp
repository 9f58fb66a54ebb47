/*
 * Scales and turns pictures held as plain 32-bit pixels. Scaling works one axis at a time:
 * AxisTaps lists the weighted source pixels behind each target position, ScalePixels sums them
 * across and then down in floating point, and Pack rounds the result to bytes. Turning sizes the
 * target here and leaves moving the pixels to OrientPixels. A null picture passes through both as
 * a null picture.
 */
#include "helper/PixelPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/OrientationCodes.h"

namespace {

// One source pixel's share in a target pixel along one axis.
struct Tap {
  int Source;
  float Weight;
};

// For every target position along an axis, the source positions it is made of
// and their weights (summing to 1).
std::vector<std::vector<Tap>> AxisTaps(int sourceLength, int targetLength) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetLength));
  const double step = static_cast<double>(sourceLength) / targetLength;
  for (int t = 0; t < targetLength; ++t) {
    std::vector<Tap>& list = taps[static_cast<std::size_t>(t)];
    if (step >= 1.0) {
      // Shrinking: the share of each source pixel in [t * step, (t + 1) * step).
      const double begin = t * step;
      const double end = begin + step;
      // From 5 pixels to 2 the step is 2.5: target 0 covers [0, 2.5) and takes pixels 0 and 1 at
      // 0.4 each and half of pixel 2 at 0.2; target 1 takes the other half of pixel 2, then 3 and
      // 4.
      for (int s = static_cast<int>(begin); s < sourceLength && s < end; ++s) {
        const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
        if (covered > 0) {
          list.push_back({s, static_cast<float>(covered / step)});
        }
      }
    } else {
      // Growing: between the two source pixel centres around the target centre.
      const double centre = std::clamp((t + 0.5) * step - 0.5, 0.0, sourceLength - 1.0);
      // From 2 pixels to 4 the step is 0.5: target 1 has its centre at 0.25, so pixel 0 weighs
      // 0.75 and pixel 1 weighs 0.25. Target 0 would lie at -0.25 and target 3 at 1.25; the clamp
      // moves them onto pixels 0 and 1.
      const int left = static_cast<int>(centre);
      const int right = std::min(left + 1, sourceLength - 1);
      const float share = static_cast<float>(centre - left);
      list.push_back({left, 1.0f - share});
      // On the last source pixel the share is 0, so the single tap already carries the full weight
      // of 1.
      if (right != left) {
        list.push_back({right, share});
      }
    }
  }
  return taps;
}

using Channels = std::array<float, 3>;

Channels Unpack(std::uint32_t pixel) {
  return {static_cast<float>((pixel >> 16) & 0xFF), static_cast<float>((pixel >> 8) & 0xFF),
          static_cast<float>(pixel & 0xFF)};
}

std::uint32_t Pack(const Channels& channels) {
  // The top byte is always set to 0xFF; Unpack drops the source's, so it has no part in the sums.
  std::uint32_t pixel = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    // Float weights may sum to slightly more than 1; without the clamp a value of 256 would spill
    // into the neighbouring channel's bits.
    const auto value = static_cast<std::uint32_t>(std::clamp(std::lround(channels[c]), 0L, 255L));
    pixel |= value << (16 - 8 * c);
  }
  return pixel;
}

}  // namespace

PixelPicture MakePixelPicture(int width, int height) {
  PixelPicture picture;
  if (width > 0 && height > 0) {
    picture.Width = width;
    picture.Height = height;
    // Both factors are widened before multiplying, so the product cannot overflow int.
    picture.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  return picture;
}

PixelPicture ScalePixels(const PixelPicture& picture, int width, int height) {
  if (picture.IsNull() || width <= 0 || height <= 0) {
    return PixelPicture();
  }
  const auto across = AxisTaps(picture.Width, width);
  const auto down = AxisTaps(picture.Height, height);
  // Across first, every source row into width columns, then down.
  std::vector<Channels> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(picture.Height));
  // The intermediate rows stay in floating point, so each channel is rounded only once, in Pack.
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint32_t* line = picture.Pixels.data() + static_cast<std::size_t>(y) * picture.Width;
    for (int x = 0; x < width; ++x) {
      Channels sum{};
      for (const Tap& tap : across[static_cast<std::size_t>(x)]) {
        const Channels source = Unpack(line[tap.Source]);
        for (int c = 0; c < 3; ++c) {
          sum[c] += source[c] * tap.Weight;
        }
      }
      rows[static_cast<std::size_t>(y) * width + x] = sum;
    }
  }
  PixelPicture target = MakePixelPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Channels sum{};
      for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
        const Channels& source = rows[static_cast<std::size_t>(tap.Source) * width + x];
        for (int c = 0; c < 3; ++c) {
          sum[c] += source[c] * tap.Weight;
        }
      }
      target.Pixels[static_cast<std::size_t>(y) * width + x] = Pack(sum);
    }
  }
  return target;
}

PixelPicture OrientPicture(const PixelPicture& picture, std::int16_t orientation) {
  if (picture.IsNull() || orientation < 2 || orientation > 8) {
    return picture;
  }
  // The target needs its final shape before the pixels are moved: with a code that swaps the
  // sides, 150 x 100 becomes 100 x 150.
  const bool swaps = OrientationSwapsSides(orientation);
  PixelPicture target =
      MakePixelPicture(swaps ? picture.Height : picture.Width, swaps ? picture.Width : picture.Height);
  OrientPixels(picture.Pixels.data(), picture.Width, picture.Height, orientation, target.Pixels.data());
  return target;
}
