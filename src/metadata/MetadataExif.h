#pragma once

#include <cstdint>

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"
#include "metadata/TiffBlock.h"

// Finding and walking the EXIF block (a TIFF structure) of an image file.

// Offsets to the sub-IFDs found while reading an IFD, relative to the TIFF base;
// 0 when absent.
struct IfdLinks {
  std::int32_t ExifIfd = 0;
  std::int32_t GpsIfd = 0;
};

// True when a TIFF header ("II*\0" or "MM\0*") starts at position, with room
// for the IFD0 offset after it; sets the buffer's byte order when true.
bool IsTiffHeader(ByteReader& buffer, std::int64_t position);

// True when the buffer starts with the TIFF header of an Olympus raw file,
// whose magic number is "RO" or "RS" instead of 42.
bool IsOrfHeader(const ByteReader& buffer);

// Buffer position of the TIFF header of the EXIF block: in a JPEG APP1
// segment, at the start of a TIFF-based file, in a Panasonic or Olympus raw header, after
// an "Exif" marker anywhere (HEIF, WebP, other containers), or at the start of
// a PNG "eXIf" or WebP "EXIF" chunk; -1 when none.
std::int64_t FindExifBlock(ByteReader& buffer);

// Reads the tags of IFD0 or the Exif IFD at position into info.
IfdLinks ReadIfd(const ByteReader& buffer, std::int64_t tiffBase, std::int64_t position, ImageInfo& info);

// Reads the GPS IFD at position into the position members of info.
void ReadGpsIfd(const ByteReader& buffer, std::int64_t tiffBase, std::int64_t position, ImageInfo& info);

// Walks IFD0, the Exif IFD and the GPS IFD of the TIFF structure at tiffBase.
// A directory that buffer does not hold whole is read from the block
// moreBlocks supplies, when given.
void ReadExifBlock(const ByteReader& buffer, std::int64_t tiffBase, ImageInfo& info,
                   const DirectorySource& moreBlocks = {});
