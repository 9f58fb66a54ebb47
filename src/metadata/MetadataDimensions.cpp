/*
 * Recognises an image format by its leading bytes and takes width and height from fixed header
 * fields, or by searching the block for HEIF and JPEG. ReadImageDimensions tries the signatures in
 * turn. A PNG, GIF or BMP match ends the search even when the size reads as 0, while the WebP,
 * HEIF and JPEG readers must report success before anything is stored.
 */
#include "metadata/MetadataDimensions.h"

#include <cstdint>
#include <limits>

namespace {

// Covers the farthest fixed field read below, the extended WebP height in bytes 27 to 29.
constexpr std::int64_t kMinHeaderLength = 30;
constexpr std::int32_t kMaxIspeSide = 65535;
constexpr std::int32_t kBitmapCoreHeaderSize = 12;

struct Size {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

void Store(ImageInfo& info, Size size) {
  info.Width = size.Width;
  info.Height = size.Height;
}

Size PngSize(const ByteReader& buffer) { return {buffer.ReadBigEndianInt32(16), buffer.ReadBigEndianInt32(20)}; }

Size GifSize(const ByteReader& buffer) { return {buffer.ReadLittleEndianUInt16(6), buffer.ReadLittleEndianUInt16(8)}; }

// Bottom-up bitmaps store a positive height, top-down ones a negative height.
// OS/2 bitmaps (12-byte header) store both sides as 16-bit numbers.
Size BmpSize(const ByteReader& buffer) {
  if (buffer.ReadLittleEndianSignedInt32(14) == kBitmapCoreHeaderSize) {
    return {buffer.ReadLittleEndianUInt16(18), buffer.ReadLittleEndianUInt16(20)};
  }
  const std::int32_t width = buffer.ReadLittleEndianSignedInt32(18);
  const std::int32_t height = buffer.ReadLittleEndianSignedInt32(22);
  // The smallest 32-bit value has no positive counterpart, so negating it would overflow; it gives
  // 0, while -600 gives 600.
  const bool heightReadable = height != std::numeric_limits<std::int32_t>::min();
  return {width > 0 ? width : 0, heightReadable ? (height < 0 ? -height : height) : 0};
}

// Sizes of the three WebP forms; false for a RIFF/WEBP file with another first chunk.
bool WebpSize(const ByteReader& buffer, Size& size) {
  if (buffer.Matches(12, "VP8X")) {
    // Both sides are stored less one in 24 bits, so 1919 means 1920.
    size = {static_cast<std::int32_t>(1 + buffer.ReadLittleEndianUInt24(24)),
            static_cast<std::int32_t>(1 + buffer.ReadLittleEndianUInt24(27))};
    return true;
  }
  if (buffer.Matches(12, "VP8L")) {
    const int b21 = buffer.Byte(21), b22 = buffer.Byte(22), b23 = buffer.Byte(23), b24 = buffer.Byte(24);
    // Two 14-bit sides, each stored less one, are packed low bits first across four bytes. For 7F
    // C2 77 00 the width is 1 + 127 + 2 * 256 = 640 and the height 1 + 3 + 119 * 4 = 480.
    size = {1 + (b21 + (b22 & 0x3F) * 256), 1 + ((b22 >> 6) + b23 * 4 + (b24 & 0x0F) * 1024)};
    return true;
  }
  if (buffer.Matches(12, "VP8 ")) {
    // The top two bits of each field are a scaling hint, not part of the size.
    size = {buffer.ReadLittleEndianUInt16(26) & 0x3FFF, buffer.ReadLittleEndianUInt16(28) & 0x3FFF};
    return true;
  }
  return false;
}

// The largest "ispe" (image spatial extent) property: a grid image is larger
// than its tiles and the primary image larger than its thumbnail.
bool HeifSize(const ByteReader& buffer, Size& size) {
  const std::string_view bytes = buffer.Text();
  // The four zero bytes are the version and flags; the explicit length keeps them in the view,
  // which would otherwise end at the first zero.
  constexpr std::string_view kIspe("ispe\0\0\0\0", 8);
  bool kept = false;
  for (std::size_t i = bytes.find(kIspe); i != std::string_view::npos && i + 16 <= bytes.size();
       i = bytes.find(kIspe, i + 1)) {
    const auto at = static_cast<std::int64_t>(i);
    const std::int32_t width = buffer.ReadBigEndianInt32(at + 8);
    const std::int32_t height = buffer.ReadBigEndianInt32(at + 12);
    if (width <= 0 || width > kMaxIspeSide || height <= 0 || height > kMaxIspeSide) {
      continue;
    }
    // One larger side is enough to replace the kept size, so a 4032 by 3024 grid wins over its 512
    // by 512 tiles in either order.
    if (!kept || width > size.Width || height > size.Height) {
      size = {width, height};
      kept = true;
    }
  }
  return kept;
}

// Walks the JPEG markers up to the first start-of-frame (baseline, extended,
// progressive or lossless Huffman).
bool JpegSize(const ByteReader& buffer, Size& size) {
  std::int64_t position = 2;
  while (position + 9 < buffer.Length() && buffer.Byte(position) == 0xFF) {
    const std::uint8_t marker = buffer.Byte(position + 1);
    if (marker == 0xFF) {
      ++position;
      continue;
    }
    if (marker >= 0xC0 && marker <= 0xC3) {
      // The frame header stores height before width.
      size = {buffer.ReadBigEndianUInt16(position + 7), buffer.ReadBigEndianUInt16(position + 5)};
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) {
      return false;
    }
    const std::int64_t length = buffer.ReadBigEndianUInt16(position + 2);
    if (length < 2) {
      return false;
    }
    // The length counts its own two bytes but not the two marker bytes.
    position += 2 + length;
  }
  return false;
}

}  // namespace

void ReadImageDimensions(const ByteReader& buffer, bool heifHint, ImageInfo& info) {
  if (buffer.Length() < kMinHeaderLength) {
    return;
  }
  Size size;
  if (buffer.Matches(0, "\x89PNG")) {
    Store(info, PngSize(buffer));
    return;
  }
  if (buffer.Matches(0, "GIF")) {
    Store(info, GifSize(buffer));
    return;
  }
  if (buffer.Matches(0, "BM")) {
    Store(info, BmpSize(buffer));
    return;
  }
  if (buffer.Matches(0, "RIFF") && buffer.Matches(8, "WEBP") && WebpSize(buffer, size)) {
    Store(info, size);
    return;
  }
  if ((buffer.Matches(4, "ftyp") || heifHint) && HeifSize(buffer, size)) {
    Store(info, size);
    return;
  }
  if (buffer.Matches(0, "\xFF\xD8") && buffer.Length() > 11 && JpegSize(buffer, size)) {
    Store(info, size);
  }
}
