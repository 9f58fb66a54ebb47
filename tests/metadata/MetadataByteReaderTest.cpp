/*
 * Checks positioned reads over small byte arrays against values worked out by hand. The reader
 * starts in little-endian order and SetBigEndian switches the reads that follow, so the order of
 * calls inside a test matters. Reads that leave the block give zero, false or an empty string, and
 * the tests probe both sides of that limit. The last test covers the decoding of whole text files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "metadata/ByteReader.h"

namespace {

constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

// The four groups serve different reads: 0 to 3 tell the byte orders apart, 4 to 7 hold 0x80000001
// with the top bit set, 8 to 11 are a zero denominator, and 12 to 15 are all ones. Changing a byte
// alters expectations in several tests.
const std::vector<std::uint8_t> kBytes = {0x12, 0x34, 0x56, 0x78, 0x80, 0x00, 0x00, 0x01,
                                          0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(MetadataByteReader, ReadsInTheCurrentByteOrder) {
  ByteReader reader(kBytes);
  EXPECT_EQ(reader.ReadUInt16(0), 0x3412);
  EXPECT_EQ(reader.ReadInt32(0), 0x78563412);
  reader.SetBigEndian(true);
  EXPECT_EQ(reader.ReadUInt16(0), 0x1234);
  EXPECT_EQ(reader.ReadInt32(0), 0x12345678);
  EXPECT_EQ(reader.ReadTagValue(0, 3), 0x1234);
  EXPECT_EQ(reader.ReadTagValue(0, 4), 0x12345678);
  EXPECT_EQ(reader.ReadTagValue(0, 5), 0);
  // The top bit set reads as 0 for the signed 32-bit reads only.
  EXPECT_EQ(reader.ReadInt32(4), 0);
  EXPECT_EQ(reader.ReadBigEndianInt32(4), 0);
  EXPECT_DOUBLE_EQ(reader.ReadUInt32AsDouble(4), 2147483649.0);
  EXPECT_EQ(reader.ReadLittleEndianSignedInt32(12), -1);
  // The order in the name wins over SetBigEndian(true): bytes 12 34 56 still give 0x563412.
  EXPECT_EQ(reader.ReadLittleEndianUInt24(0), 0x563412u);
  EXPECT_EQ(reader.ReadBigEndianUnsigned(8, 8), 0xFFFFFFFFull);
}

TEST(MetadataByteReader, RationalsAndZeroDenominators) {
  ByteReader reader(kBytes);
  reader.SetBigEndian(true);
  // 0x80000001 over a denominator of 0 at 8.
  EXPECT_DOUBLE_EQ(reader.ReadRational(4), 0.0);
  EXPECT_DOUBLE_EQ(reader.ReadSignedRational(4), 0.0);
  // 0xFFFFFFF6 is -10 as a signed number and 4294967286 as an unsigned one, so the same eight
  // bytes tell the two reads apart.
  const std::vector<std::uint8_t> signedBytes = {0xFF, 0xFF, 0xFF, 0xF6, 0x00, 0x00, 0x00, 0x04};
  ByteReader rational(signedBytes);
  rational.SetBigEndian(true);
  EXPECT_DOUBLE_EQ(rational.ReadSignedRational(0), -2.5);
  EXPECT_DOUBLE_EQ(rational.ReadRational(0), 4294967286.0 / 4);
}

TEST(MetadataByteReader, EveryReadOutsideTheBlockYieldsZero) {
  ByteReader reader(kBytes);
  // A four-byte read at 13 would need byte 16, one past the last. At kHuge - 2, position plus size
  // does not fit in 64 bits.
  for (const std::int64_t position :
       {std::int64_t{-1}, std::int64_t{13}, std::int64_t{15}, std::int64_t{16}, kHuge - 2, -kHuge}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(reader.ReadInt32(position), 0);
    EXPECT_DOUBLE_EQ(reader.ReadUInt32AsDouble(position), 0.0);
    EXPECT_EQ(reader.ReadBigEndianInt32(position), 0);
    EXPECT_EQ(reader.ReadLittleEndianSignedInt32(position), 0);
    EXPECT_DOUBLE_EQ(reader.ReadRational(position), 0.0);
    EXPECT_EQ(reader.ReadBigEndianUnsigned(position, 8), 0u);
    EXPECT_FALSE(reader.Matches(position, "abcd"));
  }
  EXPECT_EQ(reader.ReadUInt16(15), 0);
  EXPECT_EQ(reader.ReadUInt16(14), 0xFFFF);
  EXPECT_EQ(reader.Byte(16), 0);
  EXPECT_EQ(reader.Byte(-1), 0);
  EXPECT_FALSE(reader.Fits(0, 17));
  EXPECT_FALSE(reader.Fits(1, -1));
  EXPECT_FALSE(reader.Fits(kHuge, kHuge));
  EXPECT_TRUE(reader.Fits(16, 0));
}

TEST(MetadataByteReader, AsciiValues) {
  // Value field at 0: "ACME" inline, or an offset to text at 8 from a base of 4.
  std::vector<std::uint8_t> bytes = {'A', 'C', 'M', 'E', 0, 0, 0, 0, ' ', 'X', '1', ' ', 0, 'Z', 'Z', 'Z'};
  ByteReader inline_(bytes);
  EXPECT_EQ(inline_.ReadAsciiValue(0, 4, 0), "ACME");
  EXPECT_EQ(inline_.ReadAsciiValue(0, 2, 0), "AC");
  EXPECT_EQ(inline_.ReadAsciiValue(0, 0, 0), "");
  EXPECT_EQ(inline_.ReadAsciiValue(0, -1, 0), "");
  EXPECT_EQ(inline_.ReadAsciiValue(14, 4, 0), "");  // passes the end

  // The field now holds 4, so with base 4 the text starts at 8, and eight bytes end exactly at the
  // block's end.
  bytes[0] = 4;  // offset 4 from the base
  bytes[1] = bytes[2] = bytes[3] = 0;
  ByteReader offset(bytes);
  EXPECT_EQ(offset.ReadAsciiValue(0, 8, 4), "X1");  // trimmed, stops at the zero
  EXPECT_EQ(offset.ReadAsciiValue(0, 9, 4), "");    // 8 + 9 passes the end
  EXPECT_EQ(offset.ReadAsciiValue(0, 8, -20), "");  // negative position
  EXPECT_EQ(offset.ReadAsciiValue(0, 257, 0), "");  // longer than 256
}

TEST(MetadataByteReader, FileTextIsUtf8OrLatin1) {
  const std::vector<std::uint8_t> utf8 = {'C', 0xC3, 0xA9};
  const std::vector<std::uint8_t> latin1 = {'C', 0xE9};
  // 0xE9 without continuation bytes is not valid UTF-8, so it is taken as Latin-1, where it is the
  // same letter.
  EXPECT_EQ(DecodeFileText(utf8), QString::fromUtf8("C\xC3\xA9"));
  EXPECT_EQ(DecodeFileText(latin1), QString::fromUtf8("C\xC3\xA9"));
}

}  // namespace
