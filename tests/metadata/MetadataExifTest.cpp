/*
 * Builds TIFF structures, mostly wraps them in a small JPEG, and checks the camera, date, size and
 * position values read back. The JPEG's own frame size differs from the EXIF size where the test
 * is about which of them wins. Position rules run as a parameterized suite, one case for each rule
 * or group of rules. The later tests write directories byte by byte or with false counts and
 * offsets, to show that damaged input leaves fields empty while the JPEG size still comes through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "MetadataFixtures.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataDate.h"

namespace mf = metadatafixtures;
using mf::Ifd;

namespace {

ImageInfo Read(const mf::Bytes& file) {
  return ReadImageMetadataFromBytes(file, {}, static_cast<std::int64_t>(file.size()));
}

// A camera's EXIF block: IFD0 with make, model, orientation, date and
// thumbnail-sized dimensions; the Exif IFD with the original date and the
// pixel dimensions; a GPS IFD at 2 deg 48 min 30 sec S, 151.5 deg E, 12.5 m.
mf::Bytes CameraTiff(bool bigEndian) {
  // Width and height use Long and Short in opposite ways in the two directories, so both types are
  // read for both sides. The seconds are 3000/100 = 30 and the altitude is 25/2 = 12.5, which
  // makes a reader that drops the denominator fail. The altitude reference 0 keeps the height
  // positive.
  return mf::TiffBuilder(bigEndian)
      .Long(Ifd::Ifd0, 0x0100, 160)
      .Short(Ifd::Ifd0, 0x0101, 120)
      .Ascii(Ifd::Ifd0, 0x010F, "ACME")
      .Ascii(Ifd::Ifd0, 0x0110, "acme X1")
      .Short(Ifd::Ifd0, 0x0112, 6)
      .Ascii(Ifd::Ifd0, 0x0132, "2023:08:01 09:00:00")
      .Ascii(Ifd::Exif, 0x9003, "2023:07:14 18:05:09")
      .Short(Ifd::Exif, 0xA002, 4000)
      .Long(Ifd::Exif, 0xA003, 3000)
      .Ascii(Ifd::Gps, 1, "S")
      .Rationals(Ifd::Gps, 2, {{2, 1}, {48, 1}, {3000, 100}})
      .Ascii(Ifd::Gps, 3, "E")
      .Rationals(Ifd::Gps, 4, {{151, 1}, {30, 1}, {0, 1}})
      .Byte(Ifd::Gps, 5, 0)
      .Rationals(Ifd::Gps, 6, {{25, 2}})
      .Build();
}

TEST(MetadataExif, LittleAndBigEndianTwinsGiveTheCameraValues) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "MM" : "II");
    const ImageInfo info = Read(mf::Jpeg(160, 120, CameraTiff(bigEndian)));
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.Width, 4000);  // PixelXDimension wins over ImageWidth and the SOF
    EXPECT_EQ(info.Height, 3000);
    EXPECT_EQ(info.Make, "ACME");
    // The match ignores case, since the make is "ACME" and the model starts with "acme", and the
    // space left behind goes too.
    EXPECT_EQ(info.Model, "X1");  // the make is removed from the front of the model
    EXPECT_EQ(info.Orientation, 6);
    EXPECT_TRUE(info.DateTakenFound);  // DateTimeOriginal wins over DateTime
    EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2023, 7, 14, 18, 5, 9));
    ASSERT_TRUE(info.HasPosition);
    EXPECT_NEAR(info.Latitude, -(2 + 48 / 60.0 + 30 / 3600.0), 1e-9);
    EXPECT_NEAR(info.Longitude, 151.5, 1e-9);
    EXPECT_DOUBLE_EQ(info.Altitude, 12.5);
  }
}

TEST(MetadataExif, TiffFileReadsIfd0AtBaseZero) {
  // There is no JPEG around this structure, so its offsets count from the start of the file.
  // Without an Exif IFD the size comes from tags 0x0100 and 0x0101.
  const mf::Bytes tiff = mf::TiffBuilder(true)
                             .Short(Ifd::Ifd0, 0x0100, 200)
                             .Long(Ifd::Ifd0, 0x0101, 130)
                             .Ascii(Ifd::Ifd0, 0x0132, "2004:06:21 23:37:53")
                             .Build();
  const ImageInfo info = Read(tiff);
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.Width, 200);
  EXPECT_EQ(info.Height, 130);
  EXPECT_TRUE(info.DateTakenFound);  // DateTime serves when there is no DateTimeOriginal
  EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2004, 6, 21, 23, 37, 53));
  EXPECT_EQ(info.Orientation, 0);
}

TEST(MetadataExif, DateTimeOriginalThatDoesNotParseKeepsDateTime) {
  // The all-zero date is well formed but has month 0, which ParseExifDate refuses, so the date
  // already found in IFD0 has to survive.
  const mf::Bytes tiff = mf::TiffBuilder(false)
                             .Ascii(Ifd::Ifd0, 0x0132, "2010:01:02 03:04:05")
                             .Ascii(Ifd::Exif, 0x9003, "0000:00:00 00:00:00")
                             .Build();
  const ImageInfo info = Read(mf::Jpeg(8, 8, tiff));
  EXPECT_TRUE(info.DateTakenFound);
  EXPECT_DOUBLE_EQ(info.DateTaken, OleDateFromParts(2010, 1, 2, 3, 4, 5));
}

TEST(MetadataExif, ShortAndInlineAsciiValues) {
  // Up to four bytes (with the zero) sit in the value field itself.
  const mf::Bytes tiff =
      mf::TiffBuilder(true).Ascii(Ifd::Ifd0, 0x010F, "HTC").Ascii(Ifd::Ifd0, 0x0110, "  HTC Desire  ").Build();
  const ImageInfo info = Read(mf::Jpeg(8, 8, tiff));
  EXPECT_EQ(info.Make, "HTC");
  // The model takes 15 bytes with its zero and lies in the data area. Its leading spaces must not
  // hide the make at its front.
  EXPECT_EQ(info.Model, "Desire");
}

// The name also becomes the test's name, so it must be unique and made of letters and digits.
// Latitude and longitude are compared only when hasPosition is true, but altitude is compared in
// every case.
struct GpsCase {
  const char* name;
  mf::Bytes tiff;
  bool hasPosition;
  double latitude;
  double longitude;
  double altitude;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of GpsCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const GpsCase& c, std::ostream* os) { *os << c.name; }

class MetadataGps : public ::testing::TestWithParam<GpsCase> {};

TEST_P(MetadataGps, ReadsThePositionRules) {
  const GpsCase& c = GetParam();
  const ImageInfo info = Read(mf::Jpeg(8, 8, c.tiff));
  EXPECT_EQ(info.HasPosition, c.hasPosition);
  if (c.hasPosition) {
    EXPECT_NEAR(info.Latitude, c.latitude, 1e-9);
    EXPECT_NEAR(info.Longitude, c.longitude, 1e-9);
  }
  // Altitude does not depend on a position: the case with only a latitude still expects 35.
  EXPECT_NEAR(info.Altitude, c.altitude, 1e-9);
}

mf::TiffBuilder GpsTiff(bool bigEndian = false) { return mf::TiffBuilder(bigEndian); }

// One negative part makes the whole coordinate negative: -33 degrees and 30 minutes give -33.5,
// not -32.5, and 10 degrees with -15 minutes give -10.25 in spite of "E". A 0/0 counts as zero in
// the seconds, but in the degrees it means there is no coordinate, unlike a real 0/1. A missing
// reference leaves the value positive. Altitude reference 1 turns 1428/100 into -14.28.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetadataGps,
    ::testing::Values(
        GpsCase{"SouthWestBelowSeaLevel",
                GpsTiff(true)
                    .Ascii(Ifd::Gps, 1, "s")
                    .Rationals(Ifd::Gps, 2, {{22, 1}, {57, 1}, {690, 100}})
                    .Ascii(Ifd::Gps, 3, "W")
                    .Rationals(Ifd::Gps, 4, {{43, 1}, {12, 1}, {3775, 100}})
                    .Byte(Ifd::Gps, 5, 1)
                    .Rationals(Ifd::Gps, 6, {{1428, 100}})
                    .Build(),
                true, -(22 + 57 / 60.0 + 6.9 / 3600), -(43 + 12 / 60.0 + 37.75 / 3600), -14.28},
        GpsCase{"SignedDegreesAreNegativeWhateverTheReference",
                GpsTiff()
                    .Ascii(Ifd::Gps, 1, "N")
                    .Rationals(Ifd::Gps, 2, {{-33, 1}, {30, 1}, {0, 1}}, mf::kSignedRational)
                    .Ascii(Ifd::Gps, 3, "E")
                    .Rationals(Ifd::Gps, 4, {{10, 1}, {-15, 1}, {0, 1}}, mf::kSignedRational)
                    .Build(),
                true, -33.5, -10.25, 0.0},
        GpsCase{"LatitudeOnlyIsNoPosition",
                GpsTiff()
                    .Ascii(Ifd::Gps, 1, "N")
                    .Rationals(Ifd::Gps, 2, {{48, 1}, {51, 1}, {0, 1}})
                    .Rationals(Ifd::Gps, 6, {{35, 1}})
                    .Build(),
                false, 0, 0, 35.0},
        GpsCase{"DegreesOnlyAndZeroDenominatorMinutes",
                GpsTiff()
                    .Rationals(Ifd::Gps, 2, {{4888726, 100000}})
                    .Rationals(Ifd::Gps, 4, {{21, 1}, {259507, 100000}, {0, 0}})
                    .Build(),
                true, 48.88726, 21 + 2.59507 / 60, 0.0},
        GpsCase{"ZeroPositionFromRealZerosIsKept",
                GpsTiff()
                    .Rationals(Ifd::Gps, 2, {{0, 1}, {0, 1}, {0, 1}})
                    .Rationals(Ifd::Gps, 4, {{0, 1}, {0, 1}, {0, 1}})
                    .Build(),
                true, 0.0, 0.0, 0.0},
        GpsCase{"UndefinedDegreesAreNoCoordinate",
                GpsTiff()
                    .Rationals(Ifd::Gps, 2, {{0, 0}, {0, 0}, {0, 0}})
                    .Rationals(Ifd::Gps, 4, {{0, 0}, {0, 0}, {0, 0}})
                    .Build(),
                false, 0, 0, 0.0},
        GpsCase{"EmptyCoordinateValueIsNoCoordinate",
                GpsTiff().Entry(Ifd::Gps, 2, mf::kRational, 0, {}).Entry(Ifd::Gps, 4, mf::kRational, 0, {}).Build(),
                false, 0, 0, 0.0},
        GpsCase{"PositionOffTheGlobeIsRefused",
                GpsTiff().Rationals(Ifd::Gps, 2, {{91, 1}}).Rationals(Ifd::Gps, 4, {{10, 1}}).Build(), false, 0, 0,
                0.0}),
    [](const ::testing::TestParamInfo<GpsCase>& info) { return std::string(info.param.name); });

// A GPS IFD reached from the Exif IFD instead of IFD0.
TEST(MetadataExif, GpsPointerInTheExifIfd) {
  // TiffBuilder puts the GPS pointer in IFD0, so this layout is written by hand. A directory takes
  // 2 + 12 * entries + 4 bytes: 8 + 18 = 26, 26 + 18 = 44, and 44 + 30 = 74 for the first value.
  // Adding an entry moves every later offset.
  mf::Bytes direct;
  const mf::TiffBuilder numbers(false);
  // The explicit length keeps the zero byte, at which a plain literal would end.
  mf::Append(direct, std::string_view("II*\0", 4));
  mf::Append(direct, numbers.Number(8, 4));
  // IFD0 at 8: one entry, the Exif pointer to 26.
  mf::Append(direct, numbers.Number(1, 2));
  mf::Append(direct, numbers.Number(0x8769, 2));
  mf::Append(direct, numbers.Number(4, 2));
  mf::Append(direct, numbers.Number(1, 4));
  mf::Append(direct, numbers.Number(26, 4));
  mf::Append(direct, numbers.Number(0, 4));
  // Exif IFD at 26: one entry, the GPS pointer to 44.
  mf::Append(direct, numbers.Number(1, 2));
  mf::Append(direct, numbers.Number(0x8825, 2));
  mf::Append(direct, numbers.Number(4, 2));
  mf::Append(direct, numbers.Number(1, 4));
  mf::Append(direct, numbers.Number(44, 4));
  mf::Append(direct, numbers.Number(0, 4));
  // GPS IFD at 44: latitude and longitude, values at 74 and 82.
  mf::Append(direct, numbers.Number(2, 2));
  // A rational takes eight bytes and does not fit the four-byte value field, so the field holds an
  // offset. The second value follows eight bytes later, at 82.
  for (const auto& [tag, offset] : {std::pair{2, 74}, std::pair{4, 82}}) {
    mf::Append(direct, numbers.Number(tag, 2));
    mf::Append(direct, numbers.Number(5, 2));
    mf::Append(direct, numbers.Number(1, 4));
    mf::Append(direct, numbers.Number(offset, 4));
  }
  mf::Append(direct, numbers.Number(0, 4));
  for (const int degrees : {10, 20}) {
    mf::Append(direct, numbers.Number(degrees, 4));
    mf::Append(direct, numbers.Number(1, 4));
  }
  const ImageInfo info = Read(mf::Jpeg(8, 8, direct));
  ASSERT_TRUE(info.HasPosition);
  EXPECT_DOUBLE_EQ(info.Latitude, 10.0);
  EXPECT_DOUBLE_EQ(info.Longitude, 20.0);
}

TEST(MetadataExif, MalformedStructuresReadNothingOutside) {
  const mf::TiffBuilder ii(false);
  struct Case {
    const char* name;
    mf::Bytes tiff;
  };
  // Following these pointers without a limit would never end. Read as a GPS directory, IFD0 has no
  // coordinate tags, so no position may come out.
  mf::Bytes selfPointing;  // IFD0 whose Exif and GPS pointers point at IFD0 itself
  mf::Append(selfPointing, std::string_view("II*\0", 4));
  mf::Append(selfPointing, ii.Number(8, 4));
  mf::Append(selfPointing, ii.Number(2, 2));
  for (const int tag : {0x8769, 0x8825}) {
    mf::Append(selfPointing, ii.Number(tag, 2));
    mf::Append(selfPointing, ii.Number(4, 2));
    mf::Append(selfPointing, ii.Number(1, 4));
    mf::Append(selfPointing, ii.Number(8, 4));
  }
  mf::Append(selfPointing, ii.Number(0, 4));

  mf::Bytes hugeCount;  // 65535 entries claimed, none present
  mf::Append(hugeCount, std::string_view("II*\0", 4));
  mf::Append(hugeCount, ii.Number(8, 4));
  mf::Append(hugeCount, ii.Number(0xFFFF, 2));
  mf::Append(hugeCount, mf::Bytes(12, 0));

  // In the offset cases the data is four bytes long, so the builder leaves it in the value field,
  // where a reader takes it as an offset. The 257 letters are really present, so only their count
  // can rule them out. The latitude's count of 0x7FFFFFFF, times eight bytes, no longer fits in 32
  // bits.
  const std::vector<Case> cases = {
      {"IfdOffsetPastTheEnd", mf::TiffBuilder(false).Build()},
      {"SelfPointingIfds", selfPointing},
      {"HugeEntryCount", hugeCount},
      {"AsciiOffsetPastTheEnd",
       mf::TiffBuilder(false).Entry(Ifd::Ifd0, 0x010F, mf::kAscii, 200, ii.Number(0x7FFFFFF0, 4)).Build()},
      {"AsciiCountTooLarge",
       mf::TiffBuilder(false).Entry(Ifd::Ifd0, 0x010F, mf::kAscii, 257, mf::Bytes(257, 'A')).Build()},
      {"GpsRationalsPastTheEnd", mf::TiffBuilder(false)
                                     .Entry(Ifd::Gps, 2, mf::kRational, 0x7FFFFFFF, ii.Number(8, 4))
                                     .Entry(Ifd::Gps, 4, mf::kRational, 3, ii.Number(0x7FFFFFF0, 4))
                                     .Entry(Ifd::Gps, 6, mf::kRational, 1, ii.Number(0xFFFFFFF0, 4))
                                     .Build()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mf::Bytes tiff = c.tiff;
    if (std::string_view(c.name) == "IfdOffsetPastTheEnd") {
      // An empty builder still writes a good offset of 8 at byte 4, so the bad one is patched in
      // afterwards, on a copy because the cases are const.
      mf::PutLittleEndian(tiff, 4, 0x7FFFFFFF, 4);
    }
    const ImageInfo info = Read(mf::Jpeg(16, 9, tiff));
    EXPECT_TRUE(info.Valid);  // an EXIF block was found
    EXPECT_TRUE(info.Make.isEmpty());
    EXPECT_FALSE(info.HasPosition);
    EXPECT_EQ(info.Width, 16);  // from the SOF, since EXIF gave none
    EXPECT_EQ(info.Height, 9);
  }
}

TEST(MetadataExif, Ifd0WithTooManyEntriesIsIgnored) {
  // The make is entry 501, behind 500 fillers, and would be found if the whole directory were
  // read. At about 6 KB the block still fits the JPEG segment's 16-bit length.
  mf::TiffBuilder builder(false);
  for (int i = 0; i < 500; ++i) {
    builder.Short(Ifd::Ifd0, 0x9000, 0);
  }
  builder.Ascii(Ifd::Ifd0, 0x010F, "ACME");
  EXPECT_TRUE(Read(mf::Jpeg(8, 8, builder.Build())).Make.isEmpty());
}

}  // namespace
