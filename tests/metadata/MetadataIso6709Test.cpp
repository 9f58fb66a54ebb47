/*
 * Feeds position texts to ParseIso6709, first directly and then through ReadImageMetadataFromBytes
 * on MP4 files built in memory. Read hands over the whole file as the head block, with an empty
 * tail. The MP4 tests also cover a refused item followed by a usable one, and items whose size
 * field was overwritten.
 */
#include <gtest/gtest.h>

#include "MetadataFixtures.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataIso6709.h"

namespace mf = metadatafixtures;

namespace {

TEST(MetadataIso6709, ParseIso6709Cases) {
  struct Case {
    const char* text;
    bool parses;
    double latitude;
    double longitude;
    double altitude;
  };
  // Zero latitude alone is accepted, but zero for both is refused, even with an altitude of 100.
  // The second sign ends the latitude, so "+4+0002.29450" splits into 4 and 2.2945.
  const Case cases[] = {
      {"+48.8584+002.2945+035.000", true, 48.8584, 2.2945, 35.0},
      {"+51.4169-000.0806", true, 51.4169, -0.0806, 0.0},
      {"-33.8568+151.2153-012.5", true, -33.8568, 151.2153, -12.5},
      {"+00.0000-075.0000", true, 0.0, -75.0, 0.0},
      {"+00.0000+000.0000", false, 0, 0, 0},
      {"+00.0000+000.0000+100.0", false, 0, 0, 0},
      {"+91.0000+002.0000", false, 0, 0, 0},
      {"+48.0000+181.0000", false, 0, 0, 0},
      {"+4+0002.29450", true, 4.0, 2.2945, 0.0},
      {"+-48.858+002.2945", false, 0, 0, 0},  // longitude sign too early
      {"+48.85842.2945", false, 0, 0, 0},     // no longitude sign
      {"+48.8+2.2", false, 0, 0, 0},          // shorter than 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ImageInfo info;
    EXPECT_EQ(ParseIso6709(c.text, info), c.parses);
    EXPECT_EQ(info.HasPosition, c.parses);
    EXPECT_DOUBLE_EQ(info.Latitude, c.latitude);
    EXPECT_DOUBLE_EQ(info.Longitude, c.longitude);
    EXPECT_DOUBLE_EQ(info.Altitude, c.altitude);  // untouched when refused
  }
}

ImageInfo Read(const mf::Bytes& file) {
  return ReadImageMetadataFromBytes(file, {}, static_cast<std::int64_t>(file.size()));
}

TEST(MetadataIso6709, LocationItemOfAnMp4File) {
  const ImageInfo info = Read(mf::Mp4WithLocation("+48.8584+002.2945+035.000/"));
  EXPECT_TRUE(info.Valid);
  ASSERT_TRUE(info.HasPosition);
  EXPECT_DOUBLE_EQ(info.Latitude, 48.8584);
  EXPECT_DOUBLE_EQ(info.Longitude, 2.2945);
  EXPECT_DOUBLE_EQ(info.Altitude, 35.0);
  EXPECT_EQ(info.Width, 0);
}

TEST(MetadataIso6709, ZeroLocationIsRefusedAndALaterItemServes) {
  EXPECT_FALSE(Read(mf::Mp4WithLocation("+00.0000+000.0000/")).HasPosition);
  mf::Bytes both = mf::Mp4WithLocation("+00.0000+000.0000/");
  // Two bytes, high byte first, give the length of the text: 8 for the latitude, 9 for the
  // longitude and 1 for the slash make 18.
  mf::Append(both, mf::Box("udta", mf::Box(std::string_view("\xA9xyz", 4),
                                           mf::Bytes{0,   18,  0x15, 0xC7, '+', '5', '1', '.', '4', '1', '6',
                                                     '9', '-', '0',  '0',  '0', '.', '0', '8', '0', '6', '/'})));
  const ImageInfo info = Read(both);
  ASSERT_TRUE(info.HasPosition);
  EXPECT_DOUBLE_EQ(info.Latitude, 51.4169);
  EXPECT_DOUBLE_EQ(info.Longitude, -0.0806);
}

TEST(MetadataIso6709, ItemSizeOutsideItsBoundsIsSkipped) {
  mf::Bytes file = mf::Mp4WithLocation("+48.8584+002.2945/");
  // The search finds the type name; the item's size is in the four bytes before it, hence the
  // minus 4.
  const std::size_t item =
      std::string_view(reinterpret_cast<const char*>(file.data()), file.size()).find("\xA9xyz") - 4;
  // Counted from the item's start, a size equal to the whole file runs past the end.
  for (const std::uint32_t size : {15u, 129u, 0x7FFFFFFFu, static_cast<std::uint32_t>(file.size())}) {
    SCOPED_TRACE(size);
    mf::Bytes changed = file;
    // Writes the high byte first, so 129 becomes 0, 0, 0, 0x81.
    for (int i = 0; i < 4; ++i) changed[item + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    EXPECT_FALSE(Read(changed).HasPosition);
  }
}

}  // namespace
