/*
 * Computes the plasma in whole numbers. The sine table feeds both the palette and the pixels, so
 * it has to be made first; a frame then needs only table lookups.
 */
#include "about/PlasmaTables.h"

#include <cmath>

namespace {

// The animation's own value of pi, kept so that its tables stay as designed.
constexpr double kPlasmaPi = 3.14159;

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

PlasmaSine MakePlasmaSine() {
  PlasmaSine sine{};
  for (int k = 0; k < kPlasmaPhases; ++k) {
    // Entry 0 is 128, entry 128 peaks at 255 and entry 384 bottoms out at 1.
    sine[k] = RoundHalfEven(std::sin(k * kPlasmaPi / 256.0) * 127.0 + 128.0);
  }
  return sine;
}

PlasmaPalette MakePlasmaPalette(const PlasmaSine& sine) {
  PlasmaPalette palette{};
  for (int j = 0; j < kPlasmaColours; ++j) {
    const int s = sine[j];
    const auto red = static_cast<std::uint32_t>(RoundHalfEven(s * 125.0 / 255.0 + 130.0));
    // Green and blue stay faint up to 220 and then climb steeply: 220 gives 11, 221 gives 4 and
    // 255 gives 122.
    const auto light = static_cast<std::uint32_t>(RoundHalfEven(s <= 220 ? s * 0.05 : (s - 220) * 3.5));
    palette[j] = red * 65536u + light * 256u + light;
  }
  return palette;
}

void DrawPlasmaPixels(const PlasmaSine& sine, const PlasmaPalette& palette, int phase, PlasmaFrame& frame) {
  for (int r = 0; r < kPlasmaRows; ++r) {
    const int rowSine = sine[(phase + r) % kPlasmaPhases];
    for (int c = 0; c < kPlasmaColumns; ++c) {
      // The sums can reach 511 + 49 + 199 = 759, hence the wrapping. The average stays within 1 to
      // 255, a valid palette index.
      const int v = (sine[(phase + c) % kPlasmaPhases] + rowSine + sine[(phase + r + c) % kPlasmaPhases]) / 3;
      frame[r * kPlasmaColumns + c] = palette[v % kPlasmaColours];
    }
  }
}
