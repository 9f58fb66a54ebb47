#pragma once

#include <array>
#include <cstdint>

// The greeting animation's arithmetic: whole-number tables computed once, and
// frames of 50 x 200 pixels drawn from them.

inline constexpr int kPlasmaPhases = 512;
inline constexpr int kPlasmaColours = 256;
inline constexpr int kPlasmaRows = 50;
inline constexpr int kPlasmaColumns = 200;

using PlasmaSine = std::array<int, kPlasmaPhases>;
// Pixels as red x 65536 + green x 256 + blue, blue in the lowest byte.
using PlasmaPalette = std::array<std::uint32_t, kPlasmaColours>;
using PlasmaFrame = std::array<std::uint32_t, kPlasmaRows * kPlasmaColumns>;

// Entry k: sin(k x 3.14159 / 256) x 127 + 128, rounded half to even; 1 to 255.
PlasmaSine MakePlasmaSine();

// A dark-to-bright red gradient with white highlights where the sine nears its peak.
PlasmaPalette MakePlasmaPalette(const PlasmaSine& sine);

// The frame of one phase (0..511): pixel (r, c), at index r x 200 + c, is the
// palette entry of the average of the sine at phase + c, phase + r and
// phase + r + c.
void DrawPlasmaPixels(const PlasmaSine& sine, const PlasmaPalette& palette, int phase, PlasmaFrame& frame);
