#pragma once

#include <cstdint>

#include "metadata/ByteReader.h"
#include "metadata/MetadataExif.h"

// The picture size of camera raw files: the size a raw converter puts out,
// which these formats keep outside IFD0 (a reduced-resolution preview there)
// and outside the Exif IFD (the size of the camera's own JPEG).

struct PixelSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Most directories read after IFD0 when looking for a raw file's full-resolution image.
inline constexpr int kMaxRawDirectories = 8;

// TIFF-based raw files (DNG, NEF, ARW, PEF, SRW and the like): when IFD0 is
// marked as a reduced-resolution image (NewSubfileType with bit 0 set), the
// largest image marked full-resolution (NewSubfileType 0) among IFD0's SubIFDs
// and the directories chained after IFD0. At most kMaxRawDirectories are
// read, each once, so a loop of offsets ends. False when there is none.
bool ReadFullResolutionSize(const ByteReader& buffer, std::int64_t tiffBase, const DirectorySource& moreBlocks,
                            PixelSize& size);

// Panasonic RW2 (header "IIU\0"): the sensor's image area, right minus left
// and bottom minus top border (IFD0 tags 4 to 7), else the sensor size (tags
// 2 and 3). False when IFD0 has neither.
bool ReadPanasonicSensorSize(const ByteReader& buffer, std::int64_t tiffBase, PixelSize& size);

// Fujifilm RAF: a "FUJIFILMCCD-RAW " header whose big-endian fields give the
// file offsets of the embedded JPEG (which carries the EXIF block) and of the
// raw header's tag directory.
struct RafLayout {
  std::int64_t JpegOffset = -1;
  std::int64_t JpegLength = 0;
  std::int64_t DirectoryOffset = -1;
};

bool IsRaf(const ByteReader& head);
RafLayout ReadRafLayout(const ByteReader& head);

// The raw size from the RAF tag directory at position in buffer: the cropped
// size (tag 0x111) else the full size (tag 0x100), each height then width.
// False when neither lies in the buffer.
bool ReadRafSize(const ByteReader& buffer, std::int64_t position, PixelSize& size);
