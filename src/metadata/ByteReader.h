#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <QString>

// Bounds-checked reads from a block of file bytes. Positions are 64-bit so that
// offsets taken from the file can never overflow; every read that would pass
// either end of the block yields 0 or an empty string instead.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int64_t Length() const { return static_cast<std::int64_t>(bytes_.size()); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  // The block seen as one character per byte.
  std::string_view Text() const;

  // True when size bytes starting at position lie inside the block.
  bool Fits(std::int64_t position, std::int64_t size) const;
  // The byte at position, 0 outside the block.
  std::uint8_t Byte(std::int64_t position) const;
  // True when the bytes at position are exactly text.
  bool Matches(std::int64_t position, std::string_view text) const;

  // Byte order of the TIFF structure being read: "MM" is big-endian, "II" little-endian.
  bool BigEndian() const { return bigEndian_; }
  void SetBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }

  // Reads in the current byte order.
  std::uint16_t ReadUInt16(std::int64_t position) const;
  // A value with the top bit set reads as 0.
  std::int32_t ReadInt32(std::int64_t position) const;
  double ReadUInt32AsDouble(std::int64_t position) const;
  // TIFF type 3 (SHORT) or 4 (LONG) at position; any other type gives 0.
  std::int32_t ReadTagValue(std::int64_t position, int type) const;
  // Numerator over denominator; 0 when the denominator is 0.
  double ReadRational(std::int64_t position) const;
  double ReadSignedRational(std::int64_t position) const;
  // A TIFF ASCII value of count bytes whose value field is at position: in the
  // field itself for up to 4 bytes, else at tiffBase plus the offset in the field.
  // Stops at the first zero byte; trimmed; empty when count is not 1 to 256 or
  // the text lies outside the block.
  QString ReadAsciiValue(std::int64_t position, std::int64_t count, std::int64_t tiffBase) const;

  // Reads with a fixed byte order, for file headers.
  std::int32_t ReadBigEndianInt32(std::int64_t position) const;  // top bit set reads as 0
  std::uint16_t ReadBigEndianUInt16(std::int64_t position) const;
  // An unsigned big-endian number of size bytes (0 to 8); 0 when it does not fit.
  std::uint64_t ReadBigEndianUnsigned(std::int64_t position, int size) const;
  std::uint16_t ReadLittleEndianUInt16(std::int64_t position) const;
  std::uint32_t ReadLittleEndianUInt24(std::int64_t position) const;
  std::int32_t ReadLittleEndianSignedInt32(std::int64_t position) const;

 private:
  std::uint32_t ReadUInt32(std::int64_t position, bool bigEndian) const;

  std::span<const std::uint8_t> bytes_;
  bool bigEndian_ = false;
};

// Bytes of a file's text field as a string: UTF-8 when they are valid UTF-8,
// otherwise one character per byte (Latin-1).
QString DecodeFileText(std::span<const std::uint8_t> bytes);
