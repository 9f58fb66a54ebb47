/*
 * Builds image files in memory and checks the width, height and validity read from their headers.
 * One table covers the formats together with their edge cases, and a separate test covers a broken
 * JPEG segment length. These files carry no EXIF block, so the sizes can come only from the
 * container's own header.
 */
#include <gtest/gtest.h>

#include "MetadataFixtures.h"
#include "metadata/ImageMetadata.h"

namespace mf = metadatafixtures;

namespace {

struct DimensionCase {
  const char* name;
  mf::Bytes file;
  int width;
  int height;
};

mf::Bytes WithOtherFirstWebpChunk() { return mf::Webp({mf::RiffChunk("ICCP", mf::Bytes(20, 0))}); }

// The insertion point is just after the two SOI bytes, so the walk has to pass the extra 0xFF
// bytes and a 40-byte comment before it meets the frame header.
mf::Bytes JpegWithFillBytesAndComment(std::uint8_t sofMarker) {
  mf::Bytes file = mf::Jpeg(640, 480, {}, {mf::JpegSegment(0xFE, mf::Bytes(40, 'c'))}, sofMarker);
  file.insert(file.begin() + 2, {0xFF, 0xFF});  // fill bytes before the first marker
  return file;
}

// Pads with zeros or cuts: the 34-byte core-header BMP grows to 40 bytes, and the 45-byte PNG
// shrinks to 29.
mf::Bytes Resized(mf::Bytes bytes, std::size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

mf::Bytes BmpWithMinimumHeight() {
  mf::Bytes file = mf::Bmp(40, 30);
  // The height sits at 22, after the 14-byte file header, the header size and the width.
  // 0x80000000 is the lowest 32-bit value and has no positive counterpart, so the height is
  // expected as 0.
  mf::PutLittleEndian(file, 22, 0x80000000u, 4);
  return file;
}

TEST(MetadataDimensions, FileHeaders) {
  const DimensionCase cases[] = {
      {"Png", mf::Png(256, 128), 256, 128},
      {"Gif", mf::Gif(48, 22), 48, 22},
      {"BmpBottomUp", mf::Bmp(127, 64), 127, 64},
      {"BmpTopDown", mf::Bmp(40, -30), 40, 30},
      {"BmpOs2CoreHeader", Resized(mf::BmpCore(127, 64), 40), 127, 64},
      {"BmpMinimumHeight", BmpWithMinimumHeight(), 40, 0},
      {"BmpNegativeWidth", mf::Bmp(-40, 30), 0, 30},
      {"WebpLossy", mf::WebpLossy(128, 96), 128, 96},
      {"WebpLossyScaleBitsIgnored", mf::WebpLossy(0xC000 | 128, 0x4000 | 96), 128, 96},
      {"WebpLossless1x1", mf::WebpLossless(1, 1), 1, 1},
      {"WebpLossless", mf::WebpLossless(1000, 307), 1000, 307},
      {"WebpLosslessLargest", mf::WebpLossless(16384, 16384), 16384, 16384},
      {"WebpExtended", mf::WebpExtended(1000, 307), 1000, 307},
      {"WebpOtherChunk", WithOtherFirstWebpChunk(), 0, 0},
      {"HeifLargestIspe", mf::Heif({{512, 512}, {4032, 3024}, {320, 240}}), 4032, 3024},
      {"HeifIspeOutOfRange", mf::Heif({{70000, 10}, {0, 10}, {640, 426}}), 640, 426},
      {"HeifWithoutIspe", mf::Heif({}), 0, 0},
      {"JpegBaseline", mf::Jpeg(150, 91), 150, 91},
      {"JpegProgressiveAfterFillBytes", JpegWithFillBytesAndComment(0xC2), 640, 480},
      {"JpegArithmeticIsNotRead", JpegWithFillBytesAndComment(0xC9), 0, 0},
      {"ShorterThanAHeader", Resized(mf::Png(1, 1), 29), 0, 0},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageInfo info = ReadImageMetadataFromBytes(c.file, {}, static_cast<std::int64_t>(c.file.size()));
    EXPECT_EQ(info.Width, c.width);
    EXPECT_EQ(info.Height, c.height);
    EXPECT_EQ(info.Valid, c.width > 0 && c.height > 0);
  }
}

TEST(MetadataDimensions, JpegSegmentLengthBelowTwoEndsTheWalk) {
  // The length counts its own two bytes, so 1 is impossible. The segment comes before the frame
  // header, which is why the 10 by 10 size is not found.
  mf::Bytes file = mf::Jpeg(10, 10, {}, {mf::Bytes{0xFF, 0xE0, 0x00, 0x01}});
  const ImageInfo info = ReadImageMetadataFromBytes(file, {}, static_cast<std::int64_t>(file.size()));
  EXPECT_EQ(info.Width, 0);
  EXPECT_FALSE(info.Valid);
}

}  // namespace
