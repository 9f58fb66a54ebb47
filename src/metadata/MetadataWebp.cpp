/*
 * Finds the Exif data of a WebP file by stepping from chunk header to chunk header, without
 * reading the picture data in between.
 */
#include "metadata/MetadataWebp.h"

#include <string_view>

#include "metadata/MetadataExif.h"

namespace {

constexpr std::int64_t kFirstChunk = 12;
constexpr std::int64_t kChunkHeader = 8;

}  // namespace

bool IsWebp(const ByteReader& head) { return head.Matches(0, "RIFF") && head.Matches(8, "WEBP"); }

std::int64_t FindWebpExifChunk(ByteReader& buffer) {
  if (!IsWebp(buffer)) {
    return -1;
  }
  for (std::int64_t position = kFirstChunk; buffer.Fits(position, kChunkHeader);) {
    const std::int64_t size =
        buffer.ReadLittleEndianUInt16(position + 4) | std::int64_t{buffer.ReadLittleEndianUInt16(position + 6)} << 16;
    if (buffer.Matches(position, "EXIF")) {
      std::int64_t data = position + kChunkHeader;
      if (buffer.Matches(data, std::string_view("Exif\0\0", 6))) {
        data += 6;
      }
      return IsTiffHeader(buffer, data) ? data : -1;
    }
    // The size leaves out the header and the pad byte: a chunk at 12 with size 5 puts the next one
    // at 12 + 8 + 5 + 1 = 26.
    position += kChunkHeader + size + (size & 1);
  }
  return -1;
}
