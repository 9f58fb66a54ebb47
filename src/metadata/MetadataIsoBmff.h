#pragma once

#include <cstdint>
#include <optional>

#include "metadata/ByteReader.h"

// The items of an ISO base media image file (HEIF, HEIC, AVIF), found through
// the boxes of its "meta" box, which lies in the first block of the file.

// True when the file type box ("ftyp") names a HEIF or AVIF image brand.
bool IsHeifImage(const ByteReader& head);

// File offset of the Exif item's data: a 4-byte offset to the TIFF header
// followed by the EXIF block, stored wherever the item location box ("iloc")
// says, often at the end of the file. Found through the item information
// ("iinf") and item location boxes; -1 when there is none or it is not stored
// as one plain extent of the file or of the "idat" box.
std::int64_t FindExifItemOffset(const ByteReader& head);

// What the item properties say about the primary item ("pitm"): its size as
// stored ("ispe") and the turn and mirror a reader applies to show it ("irot",
// "imir"), as the EXIF orientation code that does the same (1 for none).
struct PrimaryItemGeometry {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int16_t Orientation = 1;
  // An "irot" or "imir" property is associated with the item.
  bool HasTransform = false;
};

// The geometry of the primary item; none when the boxes do not give it a size.
std::optional<PrimaryItemGeometry> ReadPrimaryItemGeometry(const ByteReader& head);
