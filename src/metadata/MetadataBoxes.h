#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "metadata/ByteReader.h"

// Walking the boxes of an ISO base media file (HEIF, AVIF, CR3, MP4) held in
// a buffer: every box read lies whole inside its parent and the buffer.

// One box: its type and the buffer range of its content (after the header;
// after the 16-byte extended type too for a "uuid" box).
struct Box {
  std::string_view Type;
  std::int64_t Start = 0;
  std::int64_t ContentStart = 0;
  std::int64_t End = 0;
};

// The box at position when it lies whole between position and limit.
std::optional<Box> ReadBox(const ByteReader& buffer, std::int64_t position, std::int64_t limit);

// The first child of the given type among the boxes from start to limit.
std::optional<Box> FindChild(const ByteReader& buffer, std::int64_t start, std::int64_t limit, std::string_view type);

// Reads the big-endian fields of a box one after the other, failing once past its end.
class FieldReader {
 public:
  FieldReader(const ByteReader& buffer, std::int64_t position, std::int64_t end)
      : buffer_(buffer), position_(position), end_(end) {}

  std::uint64_t Read(int size) {
    if (size > end_ - position_) {
      ok_ = false;
      return 0;
    }
    const std::uint64_t value = buffer_.ReadBigEndianUnsigned(position_, size);
    position_ += size;
    return value;
  }
  void Skip(std::int64_t size) {
    if (size > end_ - position_) {
      ok_ = false;
      return;
    }
    position_ += size;
  }
  bool Ok() const { return ok_; }
  std::int64_t Position() const { return position_; }

 private:
  const ByteReader& buffer_;
  std::int64_t position_;
  std::int64_t end_;
  bool ok_ = true;
};
