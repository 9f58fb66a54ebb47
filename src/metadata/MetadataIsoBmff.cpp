#include "metadata/MetadataIsoBmff.h"

#include <optional>
#include <string_view>

namespace {

// One box: its type and the buffer range of its content (after the header).
struct Box {
  std::string_view Type;
  std::int64_t Start = 0;
  std::int64_t ContentStart = 0;
  std::int64_t End = 0;
};

// The box at position when it lies whole between position and limit.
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
  if (size < static_cast<std::uint64_t>(header) || size > static_cast<std::uint64_t>(limit - position)) {
    return std::nullopt;
  }
  const auto text = buffer.Text();
  return Box{text.substr(static_cast<std::size_t>(position + 4), 4), position, position + header,
             position + static_cast<std::int64_t>(size)};
}

// The first child of the given type among the boxes from start to limit.
std::optional<Box> FindChild(const ByteReader& buffer, std::int64_t start, std::int64_t limit, std::string_view type) {
  for (auto box = ReadBox(buffer, start, limit); box; box = ReadBox(buffer, box->End, limit)) {
    if (box->Type == type) {
      return box;
    }
  }
  return std::nullopt;
}

// Reads the fields of a box one after the other, failing once past its end.
class FieldReader {
 public:
  FieldReader(const ByteReader& buffer, std::int64_t position, std::int64_t end)
      : buffer_(buffer), position_(position), end_(end) {}

  std::uint64_t Read(int size) {
    if (position_ + size > end_) {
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

// Item id of the first "infe" entry of type "Exif" in the item information box.
std::optional<std::uint64_t> FindExifItemId(const ByteReader& buffer, const Box& iinf) {
  FieldReader fields(buffer, iinf.ContentStart, iinf.End);
  const std::uint64_t version = fields.Read(1);
  fields.Skip(3);
  fields.Skip(version == 0 ? 2 : 4);  // entry count: the boxes themselves are walked
  if (!fields.Ok()) {
    return std::nullopt;
  }
  for (auto infe = ReadBox(buffer, fields.Position(), iinf.End); infe; infe = ReadBox(buffer, infe->End, iinf.End)) {
    if (infe->Type != "infe") {
      continue;
    }
    FieldReader entry(buffer, infe->ContentStart, infe->End);
    const std::uint64_t entryVersion = entry.Read(1);
    entry.Skip(3);
    if (entryVersion < 2) {
      continue;
    }
    const std::uint64_t id = entry.Read(entryVersion == 2 ? 2 : 4);
    entry.Skip(2);  // protection index
    const std::uint64_t type = entry.Read(4);
    if (entry.Ok() && type == 0x45786966) {  // "Exif"
      return id;
    }
  }
  return std::nullopt;
}

bool IsFieldSize(std::uint64_t size) { return size == 0 || size == 4 || size == 8; }

// File offset of the first extent of the item, when it is stored in the file
// itself (construction method 0).
std::int64_t FindItemOffset(const ByteReader& buffer, const Box& iloc, std::uint64_t itemId) {
  FieldReader fields(buffer, iloc.ContentStart, iloc.End);
  const std::uint64_t version = fields.Read(1);
  fields.Skip(3);
  const std::uint64_t sizes = fields.Read(1);
  const std::uint64_t moreSizes = fields.Read(1);
  const int offsetSize = static_cast<int>(sizes >> 4), lengthSize = static_cast<int>(sizes & 0xF);
  const int baseOffsetSize = static_cast<int>(moreSizes >> 4);
  const bool hasIndex = version == 1 || version == 2;
  const int indexSize = hasIndex ? static_cast<int>(moreSizes & 0xF) : 0;
  if (version > 2 || !IsFieldSize(offsetSize) || !IsFieldSize(lengthSize) || !IsFieldSize(baseOffsetSize) ||
      !IsFieldSize(indexSize)) {
    return -1;
  }
  const std::uint64_t itemCount = fields.Read(version < 2 ? 2 : 4);
  // Every item takes at least 6 bytes, so the walk ends at the box end.
  for (std::uint64_t item = 0; item < itemCount && fields.Ok(); ++item) {
    const std::uint64_t id = fields.Read(version < 2 ? 2 : 4);
    const std::uint64_t method = hasIndex ? fields.Read(2) & 0xF : 0;
    fields.Skip(2);  // data reference index
    const std::uint64_t baseOffset = fields.Read(baseOffsetSize);
    const std::uint64_t extentCount = fields.Read(2);
    const std::int64_t extentSize = indexSize + offsetSize + lengthSize;
    if (id == itemId && fields.Ok()) {
      fields.Skip(indexSize);
      const std::uint64_t extentOffset = fields.Read(offsetSize);
      const std::uint64_t offset = baseOffset + extentOffset;
      const bool usable =
          fields.Ok() && method == 0 && extentCount >= 1 && offset < (std::uint64_t{1} << 62) && offset >= baseOffset;
      return usable ? static_cast<std::int64_t>(offset) : -1;
    }
    fields.Skip(static_cast<std::int64_t>(extentCount) * extentSize);
  }
  return -1;
}

}  // namespace

std::int64_t FindExifItemOffset(const ByteReader& head) {
  const auto meta = FindChild(head, 0, head.Length(), "meta");
  if (!meta) {
    return -1;
  }
  const std::int64_t children = meta->ContentStart + 4;  // after version and flags
  const auto iinf = FindChild(head, children, meta->End, "iinf");
  const auto iloc = FindChild(head, children, meta->End, "iloc");
  if (!iinf || !iloc) {
    return -1;
  }
  const auto itemId = FindExifItemId(head, *iinf);
  return itemId ? FindItemOffset(head, *iloc, *itemId) : -1;
}
