#pragma once

#include <QtGlobal>

// Limits every decode keeps to, so that a file whose header promises a huge
// picture is refused before any pixel memory is taken.
inline constexpr qint64 kMaxDecodedPixels = 100'000'000;  // 400 MB at 32 bits per pixel
inline constexpr int kDecodeAllocationLimitMB = 512;
