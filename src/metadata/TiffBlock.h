#pragma once

#include <cstdint>
#include <functional>

#include "metadata/ByteReader.h"

// Bytes of a file holding part of a TIFF structure, and the position of the
// structure's TIFF base in them (negative when the base lies before them).
struct TiffBlock {
  ByteReader Buffer;
  std::int64_t TiffBase = 0;
};

// Supplies more of the file for a directory at offset (from the TIFF base) that
// lies outside the bytes being read: a block holding that offset, or an empty
// block when the file has none there.
using DirectorySource = std::function<TiffBlock(std::int64_t offset)>;
