/*
 * Turns box headers into checked byte ranges; FindChild steps from each box's End to the next
 * until ReadBox refuses one.
 */
#include "metadata/MetadataBoxes.h"

namespace {

constexpr std::int64_t kUuidSize = 16;

}  // namespace

std::optional<Box> ReadBox(const ByteReader& buffer, std::int64_t position, std::int64_t limit) {
  if (!buffer.Fits(position, 8) || position + 8 > limit) {
    return std::nullopt;
  }
  std::uint64_t size = buffer.ReadBigEndianUnsigned(position, 4);
  std::int64_t header = 8;
  if (size == 1) {
    size = buffer.ReadBigEndianUnsigned(position + 8, 8);
    header = 16;
  } else if (size == 0) {  // the box runs to the end of its parent
    size = static_cast<std::uint64_t>(limit - position);
  }
  if (buffer.Matches(position + 4, "uuid")) {
    header += kUuidSize;
  }
  // The lower bound makes End pass position, so a walk always advances. It also refuses a 64-bit
  // size that lay outside the buffer and was read as 0.
  if (size < static_cast<std::uint64_t>(header) || size > static_cast<std::uint64_t>(limit - position)) {
    return std::nullopt;
  }
  // Type is a view into the buffer's bytes, which must outlive the box.
  const auto text = buffer.Text();
  return Box{text.substr(static_cast<std::size_t>(position + 4), 4), position, position + header,
             position + static_cast<std::int64_t>(size)};
}

std::optional<Box> FindChild(const ByteReader& buffer, std::int64_t start, std::int64_t limit, std::string_view type) {
  for (auto box = ReadBox(buffer, start, limit); box; box = ReadBox(buffer, box->End, limit)) {
    if (box->Type == type) {
      return box;
    }
  }
  return std::nullopt;
}
