/*
 * Tests the XMP path from the bottom up: the search that ignores case, the extraction of a value
 * by name, the conversion of a coordinate and the number reader. The last tests pass whole packets
 * inside a small JPEG through ReadImageMetadataFromBytes, where a position counts only if latitude
 * and longitude are both usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetadataFixtures.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataText.h"
#include "metadata/MetadataXmp.h"

namespace mf = metadatafixtures;

namespace {

TEST(MetadataXmp, FindIgnoringCaseCases) {
  constexpr auto npos = std::string_view::npos;
  EXPECT_EQ(FindIgnoringCase("xxabcABC", "C"), 4u);
  // The result counts from the start of the text, not from the given offset: the search begins at
  // index 5 and finds the C at 7.
  EXPECT_EQ(FindIgnoringCase("xxabcABC", "c", 5), 7u);
  EXPECT_EQ(FindIgnoringCase("xxabcABC", "Abc", 3), 5u);
  EXPECT_EQ(FindIgnoringCase("<A>", "<a>"), 0u);
  EXPECT_EQ(FindIgnoringCase("abc", "abcd"), npos);
  // The second "ab" starts at index 3, before the offset, and from index 4 only "b" is left.
  EXPECT_EQ(FindIgnoringCase("abcab", "ab", 4), npos);
  EXPECT_EQ(FindIgnoringCase("abc", "a", 4), npos);
  EXPECT_EQ(FindIgnoringCase("abc", "", 3), 3u);
}

TEST(MetadataXmp, GetXmpValueForms) {
  struct Case {
    const char* text;
    const char* value;
  };
  // Names match in any case, and spaces around the value are trimmed. The row with GPSLatitudeRef
  // guards against taking a longer name for the wanted one, which would give "N".
  const Case cases[] = {
      {"<exif:GPSLatitude>48,51.502N</exif:GPSLatitude>", "48,51.502N"},
      {"<EXIF:gpslatitude> 48,51.502N </Exif:GpsLatitude>", "48,51.502N"},
      {"<rdf:Description exif:GPSLatitude=\"48,51.502N\" exif:GPSLongitude=\"2,17.67E\"/>", "48,51.502N"},
      {"exif:GPSLatitudeRef=\"N\" exif:GPSLatitude=\" 50,57.415N \"", "50,57.415N"},
      {"<exif:GPSLatitude>48N", ""},                              // no closing tag, no attribute
      {"<exif:GPSLatitude>1</x> exif:GPSLatitude=\"2N\"", "2N"},  // falls back to the attribute
      {"EXIF:GPSLATITUDE=\"2,30S\"", "2,30S"},
      {"exif:GPSLatitude=\"\"", ""},
      {"exif:GPSLatitude=\"48", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GetXmpValue(c.text, "exif:GPSLatitude"), c.value);
  }
}

TEST(MetadataXmp, ParseXmpCoordinateCases) {
  struct Case {
    const char* text;
    bool parses;
    double value;
  };
  // The sign applies to the whole sum: "-33,30" is -(33 + 30/60) = -33.5, not -32.5. An E does not
  // turn a negative number positive, and the "e" in "1e1" is an exponent, not a direction.
  const Case cases[] = {
      {"48,51.502N", true, 48 + 51.502 / 60},
      {"48,51.502n", true, 48 + 51.502 / 60},
      {"118,6.4365W", true, -(118 + 6.4365 / 60)},
      {"54,59,22.8S", true, -(54 + 59 / 60.0 + 22.8 / 3600)},
      {"-33,30", true, -33.5},
      {"-33,30E", true, -33.5},
      {"48.8584", true, 48.8584},
      {"2.2945W", true, -2.2945},
      {" 1 2 . 5 ", true, 12.5},
      {"48,", true, 48.0},
      {"1e1", true, 10.0},
      {"N", false, 0},
      {"abc", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -999, so a call that reports success without storing a value fails.
    double value = -999.0;
    EXPECT_EQ(ParseXmpCoordinate(c.text, value), c.parses);
    if (c.parses) {
      EXPECT_NEAR(value, c.value, 1e-9);
    }
  }
}

TEST(MetadataXmp, LeadingNumberReadsThePointWhateverTheLocale) {
  struct Case {
    const char* text;
    bool found;
    double value;
  };
  // Reading stops where the number ends, so "1e" without exponent digits still gives 1. A number
  // too large for a double, such as "1e999", counts as found but yields 0.
  const Case cases[] = {
      {"+048.8584+002", true, 48.8584},
      {"-0.5x", true, -0.5},
      {".25", true, 0.25},
      {"7.", true, 7.0},
      {"1e", true, 1.0},
      {"2E+2", true, 200.0},
      {"1e999", true, 0.0},
      {"+", false, 0.0},
      {"x1", false, 0.0},
      {"", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected answer, so LeadingNumber has to set it in every row.
    bool found = !c.found;
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text, found), c.value);
    EXPECT_EQ(found, c.found);
  }
}

ImageInfo ReadJpegWithXmp(const std::string& packet) {
  const mf::Bytes file = mf::Jpeg(250, 188, {}, {mf::XmpSegment(packet)});
  return ReadImageMetadataFromBytes(file, {}, static_cast<std::int64_t>(file.size()));
}

TEST(MetadataXmp, ElementAndAttributeFormsGiveTheSamePosition) {
  const std::string element =
      "<x:xmpmeta><rdf:RDF><rdf:Description><exif:GPSLatitude>48,51.502N</exif:GPSLatitude>"
      "<exif:GPSLongitude>2,17.67E</exif:GPSLongitude></rdf:Description></rdf:RDF></x:xmpmeta>";
  const std::string attribute =
      "<x:xmpmeta><rdf:RDF><rdf:Description exif:GPSLatitude=\"48,51.502N\" "
      "exif:GPSLongitude=\"2,17.67E\" exif:GPSAltitude=\"35/1\"/></rdf:RDF></x:xmpmeta>";
  for (const std::string& packet : {element, attribute}) {
    const ImageInfo info = ReadJpegWithXmp(packet);
    EXPECT_TRUE(info.Valid);
    ASSERT_TRUE(info.HasPosition);
    // The expected value is rounded to six decimals, while 48 + 51.502/60 is 48.8583666..., so the
    // tolerance is half a unit of the sixth decimal.
    EXPECT_NEAR(info.Latitude, 48.858367, 5e-7);
    EXPECT_NEAR(info.Longitude, 2.2945, 1e-9);
    EXPECT_EQ(info.Width, 250);
  }
}

TEST(MetadataXmp, IncompleteOrGarbledPositionsAreNone) {
  // In turn: a latitude without a longitude, words without a number, and a latitude beyond 90
  // degrees.
  for (const std::string packet :
       {"<exif:GPSLatitude>48,51.502N</exif:GPSLatitude>", "exif:GPSLatitude=\"unknown\" exif:GPSLongitude=\"unknown\"",
        "exif:GPSLatitude=\"95,0N\" exif:GPSLongitude=\"2,0E\""}) {
    SCOPED_TRACE(packet);
    EXPECT_FALSE(ReadJpegWithXmp(packet).HasPosition);
  }
}

}  // namespace
