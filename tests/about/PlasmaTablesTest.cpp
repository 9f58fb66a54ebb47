#include <cmath>

#include <gtest/gtest.h>

#include "about/PlasmaTables.h"

namespace {

std::uint32_t Pixel(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red * 65536 + green * 256 + blue);
}

}  // namespace

TEST(PlasmaTablesTest, SineTableUsesItsOwnPiAndStaysWithinOneTo255) {
  const PlasmaSine sine = MakePlasmaSine();
  // A quarter turn reaches the top, three quarters the bottom; with 3.14159
  // instead of pi the half turn lands a hair above 128, still rounding to 128.
  EXPECT_EQ(sine[0], 128);
  EXPECT_EQ(sine[128], 255);
  EXPECT_EQ(sine[256], 128);
  EXPECT_EQ(sine[384], 1);
  for (int k = 0; k < kPlasmaPhases; ++k) {
    EXPECT_GE(sine[k], 1) << k;
    EXPECT_LE(sine[k], 255) << k;
  }
}

TEST(PlasmaTablesTest, PaletteRunsFromDarkRedToWhiteHighlightsWithHalvesRoundedToEven) {
  const PlasmaPalette palette = MakePlasmaPalette(MakePlasmaSine());
  // Entry 0: sine 128, red 192.75, light 6.4.
  EXPECT_EQ(palette[0], Pixel(193, 6, 6));
  // Entry 128: sine 255, red 255, light (255 - 220) x 3.5 = 122.5, to even.
  EXPECT_EQ(palette[128], Pixel(255, 122, 122));
  // Entry 255: sine 130, red 193.73, light 6.5, to even.
  EXPECT_EQ(palette[255], Pixel(194, 6, 6));
  // The highlight starts above 220: entry 64 (sine 218) is still plain red.
  EXPECT_EQ(palette[64] & 0xffffu, 11u * 256u + 11u);
}

TEST(PlasmaTablesTest, FramePixelsMatchADirectComputation) {
  const PlasmaSine sine = MakePlasmaSine();
  const PlasmaPalette palette = MakePlasmaPalette(sine);
  PlasmaFrame frame{};
  const int phase = 500;  // near the end, so that indexes wrap around
  DrawPlasmaPixels(sine, palette, phase, frame);
  const auto s = [](int k) { return static_cast<int>(std::nearbyint(std::sin(k * 3.14159 / 256) * 127 + 128)); };
  for (int r = 0; r < kPlasmaRows; r += 7) {
    for (int c = 0; c < kPlasmaColumns; c += 13) {
      const int v = (s((phase + c) % 512) + s((phase + r) % 512) + s((phase + r + c) % 512)) / 3;
      EXPECT_EQ(frame[r * kPlasmaColumns + c], palette[v % 256]) << r << "," << c;
    }
  }
}
