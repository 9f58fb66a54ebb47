/*
 * Builds images byte by byte with the fixture builders and checks what the metadata reader returns
 * for them. One route writes the bytes to a file and passes its path; the other passes a head
 * block, a tail block and the total file size. Many cases turn on where the metadata lies relative
 * to the first and last kBlock bytes, so sizes and paddings are chosen to put it inside, across
 * from or outside those blocks. ExpectCameraValues holds the expectations for the values in
 * TiffWithoutDimensions, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MetadataFixtures.h"
#include "MetadataTestFiles.h"
#include "TestEnvironment.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataDate.h"

namespace mf = metadatafixtures;
using mf::Ifd;

namespace {

// Unsigned, because it is used in vector sizes. A file of 3 * kBlock leaves one whole block in the
// middle that belongs to neither head nor tail.
constexpr std::size_t kBlock = static_cast<std::size_t>(kMetadataBlockSize);

using mf::WriteFile;

// Big-endian, and without width and height tags, so any dimensions a test sees have to come from
// the surrounding container.
mf::Bytes TiffWithoutDimensions() {
  return mf::TiffBuilder(true)
      .Ascii(Ifd::Ifd0, 0x010F, "ACME")
      .Ascii(Ifd::Exif, 0x9003, "2021:02:13 11:03:31")
      .Ascii(Ifd::Gps, 1, "N")
      .Rationals(Ifd::Gps, 2, {{30, 1}, {34, 1}, {4932, 100}})
      .Ascii(Ifd::Gps, 3, "W")
      .Rationals(Ifd::Gps, 4, {{88, 1}, {4, 1}, {2606, 100}})
      .Build();
}

// A JPEG of 800 x 600 followed by scan data up to about size bytes, with the
// given bytes placed just before its end.
mf::Bytes LargeJpegEndingWith(const mf::Bytes& ending, std::size_t size) {
  // The result is exactly size bytes long: header and filler up to size - ending.size() - 2, then
  // the ending, then the two EOI bytes. size must exceed the JPEG header plus the ending plus 2,
  // or the subtraction wraps or the header is cut.
  mf::Bytes file = mf::Jpeg(800, 600);
  file.resize(file.size() - 2);  // drop EOI
  file.resize(size - ending.size() - 2, 0x55);
  mf::Append(file, ending);
  mf::Append(file, mf::Bytes{0xFF, 0xD9});
  return file;
}

mf::Bytes ExifMarkerAndTiff(const mf::Bytes& tiff) {
  mf::Bytes bytes;
  // The explicit length keeps both zero bytes; without it the view would stop at the first one.
  mf::Append(bytes, std::string_view("Exif\0\0", 6));
  mf::Append(bytes, tiff);
  return bytes;
}

// The ASSERT leaves this helper but not the calling test, which goes on with its own checks. North
// 30° 34' 49.32" gives about 30.580367; west 88° 4' 26.06" gives about -88.073906, the sign coming
// from the "W" reference.
void ExpectCameraValues(const ImageInfo& info) {
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.Make, "ACME");
  EXPECT_TRUE(info.DateTakenFound);
  EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2021, 2, 13, 11, 3, 31));
  ASSERT_TRUE(info.HasPosition);
  EXPECT_NEAR(info.Latitude, 30 + 34 / 60.0 + 49.32 / 3600, 1e-9);
  EXPECT_NEAR(info.Longitude, -(88 + 4 / 60.0 + 26.06 / 3600), 1e-9);
}

TEST(MetadataReader, FilesThatGiveNothing) {
  EXPECT_FALSE(ReadImageMetadata(testenv::Root() + QStringLiteral("/missing.jpg")).Valid);
  EXPECT_FALSE(ReadImageMetadata(WriteFile(mf::Bytes(15, 0xFF))).Valid);
  EXPECT_FALSE(ReadImageMetadata(WriteFile({})).Valid);
  const std::string text = "This is plain text, not an image at all.\n";
  EXPECT_FALSE(ReadImageMetadata(WriteFile(mf::Bytes(text.begin(), text.end()))).Valid);
  // Fewer than 16 bytes are refused even when they start like an image.
  const mf::Bytes png = mf::Png(8, 8);
  // The block holds a complete PNG; the file size of 15 passed with it is what has to cause the
  // refusal.
  EXPECT_FALSE(ReadImageMetadataFromBytes(png, {}, 15).Valid);
}

TEST(MetadataReader, PngWithoutExifIsValidByItsHeader) {
  const ImageInfo info = ReadImageMetadata(WriteFile(mf::Png(8, 12)));
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.Width, 8);
  EXPECT_EQ(info.Height, 12);
  EXPECT_FALSE(info.DateTakenFound);
  EXPECT_FALSE(info.HasPosition);
}

TEST(MetadataReader, ExifBlockInTheLastMebibyteOfALargeFile) {
  // The tail starts at 2 * kBlock, and the EXIF block ends two bytes before the end of the file,
  // so it lies wholly in the tail.
  const mf::Bytes file = LargeJpegEndingWith(ExifMarkerAndTiff(TiffWithoutDimensions()), 3 * kBlock);
  const ImageInfo info = ReadImageMetadata(WriteFile(file));
  ExpectCameraValues(info);
  // The dimensions still come from the header at the start of the file.
  EXPECT_EQ(info.Width, 800);
  EXPECT_EQ(info.Height, 600);

  // The same from blocks in memory: the tail's offsets are its own.
  const mf::Bytes head(file.begin(), file.begin() + kBlock);
  // A byte at file offset p stands at p - (file.size() - kBlock) here.
  const mf::Bytes tail(file.end() - kBlock, file.end());
  ExpectCameraValues(ReadImageMetadataFromBytes(head, tail, static_cast<std::int64_t>(file.size())));
}

TEST(MetadataReader, ExifBlockInTheHeadWinsOverTheTail) {
  mf::Bytes file = mf::Jpeg(800, 600, mf::TiffBuilder(false).Ascii(Ifd::Ifd0, 0x010F, "HEAD").Build());
  const mf::Bytes ending = ExifMarkerAndTiff(TiffWithoutDimensions());
  // The second EXIF block starts at 2 * kBlock, well past the head. It has a position and the
  // first has none, so HasPosition would turn true if the two were merged.
  file.resize(2 * kBlock, 0);
  mf::Append(file, ending);
  const ImageInfo info = ReadImageMetadata(WriteFile(file));
  EXPECT_EQ(info.Make, "HEAD");
  EXPECT_FALSE(info.HasPosition);
}

TEST(MetadataReader, ExifJustInsideAndJustOutsideTheHead) {
  // The EXIF block ends exactly at the end of the first mebibyte of a larger file.
  const mf::Bytes ending = ExifMarkerAndTiff(TiffWithoutDimensions());
  mf::Bytes file = mf::Jpeg(800, 600);
  // The block starts at kBlock - ending.size(), so its last byte is at kBlock - 1.
  file.resize(kBlock - ending.size(), 0);
  mf::Append(file, ending);
  file.resize(kBlock + 100, 0);
  ExpectCameraValues(ReadImageMetadata(WriteFile(file)));

  // In the middle of a 3 MiB file it lies in neither block.
  mf::Bytes middle = mf::Jpeg(800, 600);
  // Starting at kBlock + 10 puts the block past the head, and it ends long before the tail begins
  // at 2 * kBlock.
  middle.resize(kBlock + 10, 0);
  mf::Append(middle, ending);
  middle.resize(3 * kBlock, 0);
  const ImageInfo info = ReadImageMetadata(WriteFile(middle));
  EXPECT_TRUE(info.Make.isEmpty());
  // The width shows that the file was read, so the empty make means the block was not found.
  EXPECT_EQ(info.Width, 800);
}

TEST(MetadataReader, TiffDirectoriesAfterMebibytesOfPixelData) {
  // pixelBytes go before the directories and bytesAfter behind them. In the last case the 8 header
  // bytes and kBlock - 7 pixel bytes add up to kBlock + 1, just over the head.
  const struct {
    const char* name;
    bool bigEndian;
    std::size_t pixelBytes;
    std::size_t bytesAfter;
  } cases[] = {
      {"II, directories last", false, 3 * kBlock, 0},
      {"MM, directories last", true, 3 * kBlock, 0},
      {"II, directories between pixel data", false, 3 * kBlock, 3 * kBlock},
      {"MM, directories between pixel data", true, 3 * kBlock, 3 * kBlock},
      {"MM, directories just past the first mebibyte", true, kBlock - 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mf::Bytes file = mf::TiffBuilder(c.bigEndian)
                         .Long(Ifd::Ifd0, 0x0100, 6000)
                         .Short(Ifd::Ifd0, 0x0101, 4000)
                         .Ascii(Ifd::Ifd0, 0x010F, "ACME")
                         .Ascii(Ifd::Ifd0, 0x0110, "ACME Model 7")
                         .Ascii(Ifd::Exif, 0x9003, "2021:02:13 11:03:31")
                         .Ascii(Ifd::Gps, 1, "N")
                         .Rationals(Ifd::Gps, 2, {{30, 1}, {34, 1}, {4932, 100}})
                         .Ascii(Ifd::Gps, 3, "W")
                         .Rationals(Ifd::Gps, 4, {{88, 1}, {4, 1}, {2606, 100}})
                         .Build(static_cast<std::uint32_t>(c.pixelBytes));
    // With 3 * kBlock added, the last block holds nothing but 0x5A, so the directories can be
    // reached only through the offset in the TIFF header.
    file.resize(file.size() + c.bytesAfter, 0x5A);
    const ImageInfo info = ReadImageMetadata(WriteFile(file, QStringLiteral("large.tif")));
    ExpectCameraValues(info);
    EXPECT_EQ(info.Width, 6000);
    EXPECT_EQ(info.Height, 4000);
    // The stored model is "ACME Model 7"; the make in front of it is dropped.
    EXPECT_EQ(info.Model, "Model 7");
    if (c.bytesAfter == 0) {
      // From blocks in memory the directories are found in the tail.
      const mf::Bytes head(file.begin(), file.begin() + kBlock);
      const mf::Bytes tail(file.end() - kBlock, file.end());
      ExpectCameraValues(ReadImageMetadataFromBytes(head, tail, static_cast<std::int64_t>(file.size())));
    }
  }
}

TEST(MetadataReader, TiffDirectoryOffsetsBeyondTheFileGiveNothingMore) {
  for (const bool bigEndian : {false, true}) {
    mf::Bytes file = mf::TiffBuilder(bigEndian).Ascii(Ifd::Ifd0, 0x010F, "ACME").Build(2 * kBlock);
    const mf::TiffBuilder numbers(bigEndian);
    // The first offset is one past the last byte, the smallest that lies outside; the second is
    // far outside but still fits a signed 32-bit number.
    for (const std::uint32_t offset : {static_cast<std::uint32_t>(file.size()), 0x7FFFFFF0u}) {
      const mf::Bytes field = numbers.Number(offset, 4);
      // Bytes 4 to 7 of a TIFF header hold the offset of the first directory, in the file's own
      // byte order.
      std::copy(field.begin(), field.end(), file.begin() + 4);
      const ImageInfo info = ReadImageMetadata(WriteFile(file, QStringLiteral("cut.tif")));
      EXPECT_TRUE(info.Valid) << offset;  // the TIFF header is there
      EXPECT_TRUE(info.Make.isEmpty()) << offset;
    }
  }
}

TEST(MetadataReader, XmpPositionInTheTailOfAFileWithoutExif) {
  // XMP writes degrees, a comma and decimal minutes: "54,59.38N" is 54 + 59.38 / 60, about
  // 54.98967, and "W" makes the longitude negative. The packet stands bare among the scan bytes,
  // without a segment header.
  const std::string packet = "<rdf:Description exif:GPSLatitude=\"54,59.38N\" exif:GPSLongitude=\"1,54.85W\"/>";
  const ImageInfo info =
      ReadImageMetadata(WriteFile(LargeJpegEndingWith(mf::Bytes(packet.begin(), packet.end()), 2 * kBlock)));
  EXPECT_TRUE(info.Valid);
  ASSERT_TRUE(info.HasPosition);
  EXPECT_NEAR(info.Latitude, 54 + 59.38 / 60, 1e-9);
  EXPECT_NEAR(info.Longitude, -(1 + 54.85 / 60), 1e-9);
  EXPECT_EQ(info.Width, 800);
}

TEST(MetadataReader, XmpPositionInTheHeadWhenTheTailHeldTheExifBlock) {
  const mf::Bytes tiff = mf::TiffBuilder(false).Ascii(Ifd::Ifd0, 0x010F, "ACME").Build();
  // Here the values are elements instead of attributes. "10,30N" is 10 + 30 / 60 = 10.5 and
  // "20,15E" is 20.25.
  const mf::Bytes xmp = mf::XmpSegment(
      "<exif:GPSLatitude>10,30N</exif:GPSLatitude>"
      "<exif:GPSLongitude>20,15E</exif:GPSLongitude>");
  mf::Bytes file = mf::Jpeg(800, 600, {}, {xmp});
  file.resize(2 * kBlock, 0);
  mf::Append(file, ExifMarkerAndTiff(tiff));
  // The EXIF block in the tail has no GPS entries, so finding it must not end the search for a
  // position in the head.
  const ImageInfo info = ReadImageMetadata(WriteFile(file));
  EXPECT_EQ(info.Make, "ACME");
  ASSERT_TRUE(info.HasPosition);
  EXPECT_DOUBLE_EQ(info.Latitude, 10.5);
  EXPECT_DOUBLE_EQ(info.Longitude, 20.25);
}

TEST(MetadataReader, ExifChunksOfWebpAndPng) {
  const mf::Bytes tiff = TiffWithoutDimensions();
  const mf::Bytes webp = mf::WebpExtended(1200, 800, tiff);
  // The head is the whole file, so the tail is empty.
  ImageInfo info = ReadImageMetadataFromBytes(webp, {}, static_cast<std::int64_t>(webp.size()));
  ExpectCameraValues(info);
  EXPECT_EQ(info.Width, 1200);

  mf::Bytes png = mf::Png(1, 1);
  // An IEND chunk has no data: 4 bytes of length, 4 of type and 4 of checksum.
  png.resize(png.size() - 12);  // before IEND
  mf::Append(png, mf::PngChunk("IDAT", mf::Bytes(10, 0)));
  mf::Append(png, mf::PngChunk("eXIf", tiff));
  mf::Append(png, mf::PngChunk("IEND", {}));
  info = ReadImageMetadataFromBytes(png, {}, static_cast<std::int64_t>(png.size()));
  ExpectCameraValues(info);
  EXPECT_EQ(info.Width, 1);
}

TEST(MetadataReader, HeifExifItemFoundThroughItsLocation) {
  // The larger filler makes the file longer than head and tail together.
  for (const std::size_t filler : {std::size_t{100}, 3 * kBlock}) {
    SCOPED_TRACE(filler);
    const ImageInfo info =
        ReadImageMetadata(WriteFile(mf::HeifWithExifItem(4032, 3024, TiffWithoutDimensions(), filler)));
    ExpectCameraValues(info);
    EXPECT_EQ(info.Width, 4032);  // from "ispe" in the head
    EXPECT_EQ(info.Height, 3024);
  }
}

TEST(MetadataReader, HeifExifItemPointingOutsideTheFileIsIgnored) {
  mf::Bytes file = mf::HeifWithExifItem(640, 426, TiffWithoutDimensions(), 10);
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  // This is the position of the box type, so the first 4 in the sum below skips the type itself;
  // the field starts 18 bytes on.
  const std::size_t iloc = text.find("iloc");
  // Extent offset field: after version/flags (4), sizes (2), count, id, data reference, extent
  // count.
  const std::size_t offsetField = iloc + 4 + 4 + 2 + 2 + 2 + 2 + 2;
  // One offset lies past the end, one starts inside but leaves just two bytes, and zero points at
  // the start of the file, where no EXIF data stands.
  for (const std::uint32_t offset : {0xFFFFFFF0u, static_cast<std::uint32_t>(file.size() - 2), 0u}) {
    SCOPED_TRACE(offset);
    mf::Bytes changed = file;
    // The field is big-endian: shifts of 24, 16, 8 and 0 write 0xFFFFFFF0 as FF FF FF F0.
    for (int i = 0; i < 4; ++i) changed[offsetField + i] = static_cast<std::uint8_t>(offset >> (24 - 8 * i));
    const ImageInfo info = ReadImageMetadata(WriteFile(changed));
    EXPECT_TRUE(info.Make.isEmpty());
    EXPECT_EQ(info.Width, 640);
  }
}

}  // namespace
