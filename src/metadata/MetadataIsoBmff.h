#pragma once

#include <cstdint>

#include "metadata/ByteReader.h"

// The Exif item of an ISO base media file (HEIF, HEIC, AVIF): its data is a
// 4-byte offset to the TIFF header followed by the EXIF block, stored wherever
// the item location box ("iloc") says, often at the end of the file.

// File offset of the Exif item's data, found through the item information
// ("iinf") and item location boxes of the "meta" box in the first block of the
// file; -1 when there is none or it is not stored as one plain file extent.
std::int64_t FindExifItemOffset(const ByteReader& head);
