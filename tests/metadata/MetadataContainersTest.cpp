// The containers of HEIF, AVIF, WebP and camera raw files: where each keeps its
// EXIF block and its picture size, and how the reader stays inside bounds when
// their boxes, chunks and directories are cut or point astray.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "MetadataFixtures.h"
#include "MetadataTestFiles.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataDate.h"
#include "metadata/MetadataWebp.h"

namespace mf = metadatafixtures;
using mf::Ifd;

namespace {

constexpr std::size_t kBlock = static_cast<std::size_t>(kMetadataBlockSize);

ImageInfo ReadBytes(const mf::Bytes& file) {
  return ReadImageMetadataFromBytes(file, {}, static_cast<std::int64_t>(file.size()));
}

// Camera values every container below carries in its EXIF block; the pixel
// dimensions of the Exif IFD are those of the camera's JPEG, which the
// container's own size must beat.
mf::Bytes CameraTiff(bool bigEndian = false) {
  return mf::TiffBuilder(bigEndian)
      .Ascii(Ifd::Ifd0, 0x010F, "ACME")
      .Ascii(Ifd::Ifd0, 0x0110, "ACME R5")
      .Short(Ifd::Ifd0, 0x0112, 6)
      .Ascii(Ifd::Exif, 0x9003, "2024:05:06 07:08:09")
      .Short(Ifd::Exif, 0xA002, 1440)
      .Short(Ifd::Exif, 0xA003, 960)
      .Ascii(Ifd::Gps, 1, "S")
      .Rationals(Ifd::Gps, 2, {{33, 1}, {51, 1}, {2442, 100}})
      .Ascii(Ifd::Gps, 3, "E")
      .Rationals(Ifd::Gps, 4, {{151, 1}, {12, 1}, {5507, 100}})
      .Rationals(Ifd::Gps, 6, {{5, 1}})
      .Build();
}

void ExpectCamera(const ImageInfo& info) {
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.Make, "ACME");
  EXPECT_EQ(info.Model, "R5");
  EXPECT_TRUE(info.DateTakenFound);
  EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2024, 5, 6, 7, 8, 9));
  ASSERT_TRUE(info.HasPosition);
  EXPECT_NEAR(info.Latitude, -(33 + 51 / 60.0 + 24.42 / 3600), 1e-9);
  EXPECT_NEAR(info.Longitude, 151 + 12 / 60.0 + 55.07 / 3600, 1e-9);
  EXPECT_DOUBLE_EQ(info.Altitude, 5.0);
}

// Bytes of file with the four bytes at the first occurrence of marker plus
// shift replaced by value, big-endian.
mf::Bytes WithBigEndianAt(mf::Bytes file, std::string_view marker, std::ptrdiff_t shift, std::uint32_t value) {
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  const std::size_t at = text.find(marker);
  EXPECT_NE(at, std::string_view::npos) << marker;
  for (int i = 0; i < 4; ++i) {
    file[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift + i)] =
        static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }
  return file;
}

TEST(MetadataHeif, PrimaryItemSizeAndItsTransformsWinOverTheExifBlock) {
  const struct {
    int turns;
    int mirror;
    std::int16_t orientation;
  } cases[] = {
      {-1, -1, 6}, {0, -1, 1}, {1, -1, 8}, {2, -1, 3}, {3, -1, 6}, {-1, 0, 2},
      {-1, 1, 4},  {1, 0, 7},  {1, 1, 5},  {2, 0, 4},  {3, 0, 5},  {3, 1, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "irot " << c.turns << " imir " << c.mirror);
    mf::HeifContent content{3024, 4032, c.turns, c.mirror, CameraTiff(true)};
    const ImageInfo info = ReadBytes(mf::HeifImage(content));
    ExpectCamera(info);
    // Not the larger second item, not the Exif IFD's 1440 x 960.
    EXPECT_EQ(info.Width, 3024);
    EXPECT_EQ(info.Height, 4032);
    // The EXIF block says 6; the item's properties decide where it has any.
    EXPECT_EQ(info.Orientation, c.orientation);
  }
  // Neither properties nor an EXIF block: no orientation, as for other formats.
  EXPECT_EQ(ReadBytes(mf::HeifImage({640, 426})).Orientation, 0);
  EXPECT_EQ(ReadBytes(mf::HeifImage({640, 426, 2})).Orientation, 3);
}

TEST(MetadataHeif, ExifItemInIdatAndInTheMiddleOfALargeFile) {
  mf::HeifContent inIdat{640, 426, -1, -1, CameraTiff()};
  inIdat.ExifInIdat = true;
  ExpectCamera(ReadBytes(mf::HeifImage(inIdat)));

  // 3 MiB of picture data before the Exif item: neither the head nor the tail
  // holds it, so the block around it is read.
  mf::HeifContent middle{640, 426, -1, -1, CameraTiff()};
  middle.Filler = 3 * kBlock;
  mf::Bytes file = mf::HeifImage(middle);
  file.resize(file.size() + 2 * kBlock, 0);
  const ImageInfo info = ReadImageMetadata(mf::WriteFile(file));
  ExpectCamera(info);
  EXPECT_EQ(info.Width, 640);
  // From blocks in memory the middle is out of reach: the size alone.
  const mf::Bytes head(file.begin(), file.begin() + kBlock);
  const mf::Bytes tail(file.end() - kBlock, file.end());
  const ImageInfo fromBytes = ReadImageMetadataFromBytes(head, tail, static_cast<std::int64_t>(file.size()));
  EXPECT_TRUE(fromBytes.Make.isEmpty());
  EXPECT_EQ(fromBytes.Width, 640);
}

TEST(MetadataHeif, BrokenBoxesFallBackWithoutReadingOutside) {
  const mf::Bytes good = mf::HeifImage({640, 426, 3, -1, CameraTiff()});
  const struct {
    const char* name;
    mf::Bytes file;
    std::int32_t width;  // 8000: the largest "ispe" of the file, the rule without a primary item
    bool exif;
  } cases[] = {
      {"meta box larger than the file", WithBigEndianAt(good, "meta", -4, 0x7FFFFFF0), 8000, true},
      {"meta box smaller than its header", WithBigEndianAt(good, "meta", -4, 4), 8000, true},
      {"association count of 2^31", WithBigEndianAt(good, "ipma", 4, 0x7FFFFFFF), 8000, true},
      {"primary item that has no entry", WithBigEndianAt(good, "pitm", 2, 0x00090000), 8000, true},
      {"ipco shorter than its properties", WithBigEndianAt(good, "ipco", -4, 12), 8000, true},
      // Without a usable Exif item the shared rules still find the block in the head.
      {"iinf entry larger than its parent", WithBigEndianAt(good, "infe", -4, 0x00010000), 640, true},
      {"Exif item's TIFF offset past the end", WithBigEndianAt(good, "Exif\0\0II", -4, 0x7FFFFFFF), 640, true},
      {"file cut inside the meta box", mf::Bytes(good.begin(), good.begin() + 120), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageInfo info = ReadBytes(c.file);
    EXPECT_EQ(info.Width, c.width);
    EXPECT_EQ(!info.Make.isEmpty(), c.exif);
  }
}

TEST(MetadataWebp, ExifChunkAfterPaddedChunksAndTheCanvasSize) {
  mf::Bytes header{0x08, 0, 0, 0};  // VP8X with the EXIF flag
  mf::AppendLittleEndian(header, 1200 - 1, 3);
  mf::AppendLittleEndian(header, 800 - 1, 3);
  mf::Bytes exif;
  mf::Append(exif, std::string_view("Exif\0\0", 6));
  mf::Append(exif, CameraTiff(true));
  // An odd-sized chunk is padded to an even length; "EXIF" in its data is not a chunk.
  mf::Bytes frame(301, 0x11);
  mf::Append(frame, std::string_view("EXIFII*\0", 8));
  const mf::Bytes webp =
      mf::Webp({mf::RiffChunk("VP8X", header), mf::RiffChunk("VP8 ", frame), mf::RiffChunk("EXIF", exif)});
  const ImageInfo info = ReadBytes(webp);
  ExpectCamera(info);
  EXPECT_EQ(info.Orientation, 6);
  EXPECT_EQ(info.Width, 1200);  // the canvas, not the Exif IFD's 1440 x 960
  EXPECT_EQ(info.Height, 800);

  ByteReader reader(webp);
  const std::int64_t tiff = FindWebpExifChunk(reader);
  ASSERT_GT(tiff, 0);
  EXPECT_TRUE(reader.Matches(tiff, "MM"));
  EXPECT_TRUE(reader.BigEndian());
}

TEST(MetadataWebp, ChunkWalkStopsAtTheBufferEnd) {
  const mf::Bytes exif = mf::RiffChunk("EXIF", CameraTiff());
  const struct {
    const char* name;
    mf::Bytes file;
  } cases[] = {
      {"chunk size past the end", mf::Webp({mf::Bytes{'V', 'P', '8', 'L', 0xF0, 0xFF, 0xFF, 0xFF}, exif})},
      {"EXIF chunk without a TIFF header", mf::Webp({mf::RiffChunk("EXIF", mf::Bytes(40, 0))})},
      {"cut inside a chunk header", mf::Webp({mf::Bytes{'V', 'P', '8'}})},
      {"not a WebP file", mf::Bytes(exif.begin(), exif.end())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader reader(c.file);
    EXPECT_EQ(FindWebpExifChunk(reader), -1);
  }
}

TEST(MetadataRaw, FullResolutionImageOfTiffBasedRawFiles) {
  using mf::RawDirectory;
  const struct {
    const char* name;
    std::vector<RawDirectory> directories;
    std::uint32_t exifWidth;
    std::int32_t width;
    std::int32_t height;
  } cases[] = {
      {"NEF: preview in IFD0, JPEG and raw in SubIFDs",
       {{1, 160, 120, {1, 2}}, {1, 640, 424}, {0, 3040, 2014}},
       0,
       3040,
       2014},
      {"DNG: the raw beats the Exif IFD", {{1, 256, 171, {1}}, {0, 5392, 3592}}, 4032, 5392, 3592},
      {"raw chained after IFD0", {{1, 160, 120, {}, 1}, {1, 320, 240, {}, 2}, {0, 6000, 4000}}, 0, 6000, 4000},
      {"largest of two full-resolution images",
       {{1, 160, 120, {1, 2}}, {0, 3000, 2000}, {0, 6000, 4000}},
       0,
       6000,
       4000},
      {"CR2: IFD0 unmarked, the Exif IFD decides", {{-1, 1536, 1024, {}, 1}, {-1, 384, 256}}, 3456, 3456, 0},
      {"plain TIFF: IFD0 is the picture", {{0, 800, 600, {1}}, {0, 6000, 4000}}, 0, 800, 600},
      {"SubIFD pointing back to IFD0, next pointing to itself",
       {{1, 160, 120, {0, 1}}, {1, 640, 424, {}, 1}},
       0,
       160,
       120},
      {"no size in the marked SubIFD", {{1, 160, 120, {1}}, {0, 0, 0}}, 0, 160, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageInfo info = ReadBytes(mf::RawTiff(c.directories, 0, c.exifWidth, c.exifWidth == 3456 ? 2304 : 2000));
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.Width, c.width);
    if (c.height > 0) {
      EXPECT_EQ(info.Height, c.height);
    }
  }
}

TEST(MetadataRaw, DirectoryWalkIsBoundedAndReachesFarSubIfds) {
  // A chain of twelve reduced images before the raw: the walk gives up.
  std::vector<mf::RawDirectory> chain{{1, 160, 120, {}, 1}};
  for (int k = 1; k <= 12; ++k) chain.push_back({1, 320, 240, {}, k + 1});
  chain.push_back({0, 6000, 4000});
  EXPECT_EQ(ReadBytes(mf::RawTiff(chain)).Width, 160);

  // The raw's SubIFD after 3 MiB of preview data: read from the block around it.
  const mf::Bytes far = mf::RawTiff({{1, 160, 120, {1}}, {0, 6000, 4000}}, 3 * kBlock);
  EXPECT_EQ(ReadImageMetadata(mf::WriteFile(far)).Width, 6000);
}

TEST(MetadataRaw, PanasonicAndOlympusHeaders) {
  ImageInfo info = ReadBytes(mf::PanasonicRw2());
  EXPECT_EQ(info.Make, "Panasonic");
  EXPECT_TRUE(info.DateTakenFound);
  EXPECT_EQ(info.Width, 3648);  // right minus left border
  EXPECT_EQ(info.Height, 2736);

  mf::Bytes sensorOnly = mf::TiffBuilder(false).Short(Ifd::Ifd0, 2, 3724).Short(Ifd::Ifd0, 3, 2754).Build();
  sensorOnly[2] = 0x55;
  info = ReadBytes(sensorOnly);
  EXPECT_EQ(info.Width, 3724);
  EXPECT_EQ(info.Height, 2754);

  for (const bool bigEndian : {false, true}) {
    mf::Bytes orf = CameraTiff(bigEndian);
    orf[2] = bigEndian ? 'O' : 'R';
    orf[3] = bigEndian ? 'R' : 'O';
    SCOPED_TRACE(bigEndian);
    ExpectCamera(ReadBytes(orf));
  }
}

TEST(MetadataRaw, FujifilmEmbeddedJpegAndRawSize) {
  const mf::Bytes jpeg = mf::Jpeg(160, 120, CameraTiff());
  ImageInfo info = ReadBytes(mf::Raf(jpeg, 100, 4352, 1444, 4256, 1424));
  ExpectCamera(info);
  EXPECT_EQ(info.Width, 4256);  // the cropped raw size, not the JPEG's
  EXPECT_EQ(info.Height, 1424);
  EXPECT_EQ(ReadBytes(mf::Raf(jpeg, 100, 4352, 1444)).Width, 4352);

  // The tag directory after 3 MiB of JPEG data: read from the block around it.
  mf::Bytes far = mf::Raf(jpeg, 3 * kBlock, 6240, 4160);
  far.resize(far.size() + 2 * kBlock, 0);
  info = ReadImageMetadata(mf::WriteFile(far));
  ExpectCamera(info);
  EXPECT_EQ(info.Width, 6240);

  // A directory past the end, or a tag length past it, keeps the EXIF block's
  // size; a huge entry count reads the entries that are there.
  const mf::Bytes good = mf::Raf(jpeg, 0, 4352, 1444);
  const std::size_t directory = 148 + jpeg.size();
  mf::Bytes pastEnd = good;
  pastEnd[92] = 0x7F;
  mf::Bytes longTag = good;
  longTag[directory + 6] = 0xFF;
  longTag[directory + 7] = 0xFF;
  mf::Bytes hugeCount = good;
  hugeCount[directory] = 0x7F;
  const struct {
    const char* name;
    const mf::Bytes& file;
    std::int32_t width;
  } cases[] = {{"directory past the end", pastEnd, 1440},
               {"tag length past the end", longTag, 1440},
               {"entry count of 2^31", hugeCount, 4352}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    info = ReadBytes(c.file);
    ExpectCamera(info);
    EXPECT_EQ(info.Width, c.width);
  }
}

TEST(MetadataRaw, CanonCr3MetadataBoxes) {
  const auto [cmt1, cmt2, cmt4] = mf::CameraCr3Boxes();
  ImageInfo info = ReadBytes(mf::Cr3({{"CMT1", cmt1}, {"CMT2", cmt2}, {"CMT3", mf::Bytes(16, 0)}, {"CMT4", cmt4}}));
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.Make, "Canon");
  EXPECT_EQ(info.Model, "EOS R6");
  EXPECT_EQ(info.Orientation, 8);
  EXPECT_EQ(info.Width, 5472);
  EXPECT_EQ(info.Height, 3648);
  EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2021, 5, 12, 12, 21, 21));
  ASSERT_TRUE(info.HasPosition);
  EXPECT_DOUBLE_EQ(info.Latitude, 48.85);
  EXPECT_DOUBLE_EQ(info.Longitude, -2.5);

  // A CMT2 box that claims more than its parent holds ends the walk there;
  // CMT1 before it is still read, and a structure's offsets stay inside its box.
  mf::Bytes cut = mf::Cr3({{"CMT1", cmt1}, {"CMT2", cmt2}});
  cut = WithBigEndianAt(cut, "CMT2", -4, 0x00100000);
  info = ReadBytes(cut);
  EXPECT_EQ(info.Make, "Canon");
  EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2021, 5, 12, 12, 30, 0));
  const mf::Bytes stray = mf::TiffBuilder(false).Long(Ifd::Ifd0, 0x0100, 10).Build();
  info = ReadBytes(WithBigEndianAt(mf::Cr3({{"CMT1", stray}, {"CMT2", cmt2}}), "CMT1", 8, 0x00010000));
  EXPECT_EQ(info.Width, 0);
  EXPECT_TRUE(info.DateTakenFound);

  // Without the Canon box there is nothing to read.
  EXPECT_FALSE(ReadBytes(mf::Cr3({})).Valid);
}

}  // namespace
