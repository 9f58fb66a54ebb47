/*
 * Reads numbers, fractions and text at given positions of a byte block, in the reader's own byte
 * order or in a fixed one. Fits is the bounds check underneath: a read that does not lie wholly
 * inside the block gives zero, false or an empty text instead of failing. ReadUInt32 assembles the
 * bytes for the 32-bit readers, which differ in what they make of the top bit: a zero result, a
 * large positive double or a sign.
 */
#include "metadata/ByteReader.h"

#include <limits>

#include <QStringDecoder>

namespace {

constexpr std::int64_t kMaxAsciiCount = 256;
constexpr std::uint32_t kTopBit = 0x80000000u;

// The position step bytes further on; -1 (outside every block) where the sum
// would not fit, so that reads there yield zero like any other stray offset.
std::int64_t PositionAfter(std::int64_t position, std::int64_t step) {
  // Comparing with the maximum less the step keeps the test itself from overflowing, provided the
  // step is not negative.
  return position > std::numeric_limits<std::int64_t>::max() - step ? -1 : position + step;
}

std::int32_t ClearIfTopBit(std::uint32_t value) {
  // Values too large for the signed result become 0 instead of negative: 0x7FFFFFFF stays
  // 2147483647, 0x80000001 gives 0.
  return (value & kTopBit) != 0 ? 0 : static_cast<std::int32_t>(value);
}

// Two's complement worked in doubles, which hold 32-bit values exactly: 4294967295 becomes -1.
double ToSigned(double value) { return value >= 2147483648.0 ? value - 4294967296.0 : value; }

}  // namespace

std::string_view ByteReader::Text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

bool ByteReader::Fits(std::int64_t position, std::int64_t size) const {
  // Subtracting avoids an overflow in position + size. With 10 bytes and a size of 4, the last
  // position that fits is 6.
  return position >= 0 && size >= 0 && size <= Length() && position <= Length() - size;
}

std::uint8_t ByteReader::Byte(std::int64_t position) const {
  return Fits(position, 1) ? bytes_[static_cast<std::size_t>(position)] : 0;
}

bool ByteReader::Matches(std::int64_t position, std::string_view text) const {
  const auto size = static_cast<std::int64_t>(text.size());
  if (!Fits(position, size)) {
    return false;
  }
  for (std::int64_t i = 0; i < size; ++i) {
    if (bytes_[static_cast<std::size_t>(position + i)] !=
        static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

std::uint16_t ByteReader::ReadUInt16(std::int64_t position) const {
  return bigEndian_ ? ReadBigEndianUInt16(position) : ReadLittleEndianUInt16(position);
}

std::uint32_t ByteReader::ReadUInt32(std::int64_t position, bool bigEndian) const {
  if (!Fits(position, 4)) {
    return 0;
  }
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    // Little-endian takes the bytes from last to first: 2A 00 00 00 gives 42.
    const std::uint32_t byte = Byte(position + (bigEndian ? i : 3 - i));
    value = (value << 8) | byte;
  }
  return value;
}

std::int32_t ByteReader::ReadInt32(std::int64_t position) const {
  return ClearIfTopBit(ReadUInt32(position, bigEndian_));
}

double ByteReader::ReadUInt32AsDouble(std::int64_t position) const {
  return static_cast<double>(ReadUInt32(position, bigEndian_));
}

std::int32_t ByteReader::ReadTagValue(std::int64_t position, int type) const {
  switch (type) {
    case 3:
      return ReadUInt16(position);
    case 4:
      return ReadInt32(position);
    default:
      return 0;
  }
}

double ByteReader::ReadRational(std::int64_t position) const {
  const double numerator = ReadUInt32AsDouble(position);
  // The denominator follows the numerator. If it lies outside the block it reads as 0, and the
  // result is 0.0 instead of a division by zero.
  const double denominator = ReadUInt32AsDouble(PositionAfter(position, 4));
  return denominator == 0.0 ? 0.0 : numerator / denominator;
}

double ByteReader::ReadSignedRational(std::int64_t position) const {
  const double numerator = ToSigned(ReadUInt32AsDouble(position));
  const double denominator = ToSigned(ReadUInt32AsDouble(PositionAfter(position, 4)));
  return denominator == 0.0 ? 0.0 : numerator / denominator;
}

QString ByteReader::ReadAsciiValue(std::int64_t position, std::int64_t count, std::int64_t tiffBase) const {
  if (count <= 0 || count > kMaxAsciiCount) {
    return {};
  }
  // Text of up to four bytes sits in the field itself; longer text is found through an offset from
  // tiffBase. A count of 5, an offset of 100 and a base of 12 start at 112.
  const std::int64_t start = count > 4 ? tiffBase + ReadInt32(position) : position;
  if (!Fits(start, count)) {
    return {};
  }
  std::int64_t length = 0;
  while (length < count && Byte(start + length) != 0) {
    ++length;
  }
  return DecodeFileText(bytes_.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length))).trimmed();
}

std::int32_t ByteReader::ReadBigEndianInt32(std::int64_t position) const {
  return ClearIfTopBit(ReadUInt32(position, true));
}

std::uint16_t ByteReader::ReadBigEndianUInt16(std::int64_t position) const {
  if (!Fits(position, 2)) {
    return 0;
  }
  return static_cast<std::uint16_t>(Byte(position) << 8 | Byte(position + 1));
}

std::uint64_t ByteReader::ReadBigEndianUnsigned(std::int64_t position, int size) const {
  // Eight bytes fill the result. Sizes below that are allowed too: 01 02 03 gives 66051.
  if (size < 0 || size > 8 || !Fits(position, size)) {
    return 0;
  }
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    value = (value << 8) | Byte(position + i);
  }
  return value;
}

std::uint16_t ByteReader::ReadLittleEndianUInt16(std::int64_t position) const {
  if (!Fits(position, 2)) {
    return 0;
  }
  return static_cast<std::uint16_t>(Byte(position) | Byte(position + 1) << 8);
}

std::uint32_t ByteReader::ReadLittleEndianUInt24(std::int64_t position) const {
  if (!Fits(position, 3)) {
    return 0;
  }
  return static_cast<std::uint32_t>(Byte(position)) | static_cast<std::uint32_t>(Byte(position + 1)) << 8 |
         static_cast<std::uint32_t>(Byte(position + 2)) << 16;
}

std::int32_t ByteReader::ReadLittleEndianSignedInt32(std::int64_t position) const {
  // Here the top bit is a sign: FF FF FF FF gives -1, where ReadInt32 gives 0.
  return static_cast<std::int32_t>(ReadUInt32(position, false));
}

QString DecodeFileText(std::span<const std::uint8_t> bytes) {
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Stateless makes a sequence cut off at the end count as an error instead of being held for a
  // next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(view);
  // Asked only after the text is built, since that runs the decoding. Invalid UTF-8 is read as
  // Latin-1, so a lone E9 becomes "é".
  return decoder.hasError() ? QString::fromLatin1(view) : text;
}
