/*
 * Finds, from the first block of a HEIF or AVIF file, where the Exif item's bytes lie and what
 * size and orientation the primary item has. Both searches start at the "meta" box and follow an
 * item id through its child boxes: "iinf" gives the id that "iloc" turns into a place, and "pitm"
 * gives the id that "ipma" turns into indexes into "ipco". When a box they need is absent, the
 * answer is -1 or an empty optional. A separate check of the "ftyp" brands tells whether the file
 * is of this kind. No state is kept between calls, so their order is free.
 */
#include "metadata/MetadataIsoBmff.h"

#include <array>
#include <string_view>

#include "metadata/MetadataBoxes.h"

namespace {

constexpr std::uint64_t kExifItemType = 0x45786966;  // "Exif"
// Bounds both sides of an "ispe" size. The fields are 32-bit unsigned, so the limit also keeps the
// casts to int32 from overflowing.
constexpr std::int32_t kMaxSide = 65535;
constexpr int kMaxProperties = 64;

// The "meta" box at the top level and the start of its children.
struct MetaBox {
  Box Meta;
  // Child searches start here and not at Meta.ContentStart, where the version and flags would be
  // taken for the start of a box header.
  std::int64_t Children = 0;
};

std::optional<MetaBox> FindMeta(const ByteReader& head) {
  const auto meta = FindChild(head, 0, head.Length(), "meta");
  if (!meta) {
    return std::nullopt;
  }
  return MetaBox{*meta, meta->ContentStart + 4};  // after version and flags
}

std::optional<Box> FindMetaChild(const ByteReader& head, const MetaBox& meta, std::string_view type) {
  return FindChild(head, meta.Children, meta.Meta.End, type);
}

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
    // Entries of version 0 and 1 have no four-character item type, so they cannot be recognised as
    // Exif here.
    if (entryVersion < 2) {
      continue;
    }
    // Version 2 stores a 16-bit id, later versions a 32-bit one. A wrong width would shift the
    // type field read below.
    const std::uint64_t id = entry.Read(entryVersion == 2 ? 2 : 4);
    entry.Skip(2);  // protection index
    const std::uint64_t type = entry.Read(4);
    if (entry.Ok() && type == kExifItemType) {
      return id;
    }
  }
  return std::nullopt;
}

bool IsFieldSize(std::uint64_t size) { return size == 0 || size == 4 || size == 8; }

// Where the first extent of an item lies: in the file itself (construction
// method 0) or in the "idat" box (method 1), at Offset.
struct ItemExtent {
  std::uint64_t Method = 0;
  std::uint64_t Offset = 0;
};

// The item location box has no fixed record size: its header gives the width of the offset,
// length, base offset and index fields. Items before the wanted one must therefore be stepped over
// field by field to stay aligned.
std::optional<ItemExtent> FindItemExtent(const ByteReader& buffer, const Box& iloc, std::uint64_t itemId) {
  FieldReader fields(buffer, iloc.ContentStart, iloc.End);
  const std::uint64_t version = fields.Read(1);
  fields.Skip(3);
  const std::uint64_t sizes = fields.Read(1);
  const std::uint64_t moreSizes = fields.Read(1);
  // Two widths are packed in one byte, the high half first: 0x48 means 4-byte offsets and 8-byte
  // lengths.
  const int offsetSize = static_cast<int>(sizes >> 4), lengthSize = static_cast<int>(sizes & 0xF);
  const int baseOffsetSize = static_cast<int>(moreSizes >> 4);
  const bool hasIndex = version == 1 || version == 2;
  // In version 0 these four bits are reserved, so they are not taken as a width.
  const int indexSize = hasIndex ? static_cast<int>(moreSizes & 0xF) : 0;
  if (version > 2 || !IsFieldSize(offsetSize) || !IsFieldSize(lengthSize) || !IsFieldSize(baseOffsetSize) ||
      !IsFieldSize(indexSize)) {
    return std::nullopt;
  }
  const std::uint64_t itemCount = fields.Read(version < 2 ? 2 : 4);
  // Every item takes at least 6 bytes, so the walk ends at the box end.
  for (std::uint64_t item = 0; item < itemCount && fields.Ok(); ++item) {
    const std::uint64_t id = fields.Read(version < 2 ? 2 : 4);
    // Version 0 has no construction method field; its offsets count from the start of the file,
    // which is what method 0 means.
    const std::uint64_t method = hasIndex ? fields.Read(2) & 0xF : 0;
    fields.Skip(2);  // data reference index
    const std::uint64_t baseOffset = fields.Read(baseOffsetSize);
    const std::uint64_t extentCount = fields.Read(2);
    const std::int64_t extentSize = indexSize + offsetSize + lengthSize;
    if (id == itemId && fields.Ok()) {
      // Within an extent the optional index comes before the offset.
      fields.Skip(indexSize);
      const std::uint64_t extentOffset = fields.Read(offsetSize);
      const std::uint64_t offset = baseOffset + extentOffset;
      // Base and extent offset can both be 64-bit, so their unsigned sum may wrap; a sum below
      // baseOffset shows that it did. The 2^62 limit keeps the later cast to a signed offset
      // positive and leaves room to add a box position.
      const bool usable =
          fields.Ok() && method <= 1 && extentCount >= 1 && offset < (std::uint64_t{1} << 62) && offset >= baseOffset;
      return usable ? std::optional<ItemExtent>(ItemExtent{method, offset}) : std::nullopt;
    }
    // Steps over the extents of an item that is not wanted. With 4-byte offsets and lengths and no
    // index, 3 extents take 3 * 8 = 24 bytes.
    fields.Skip(static_cast<std::int64_t>(extentCount) * extentSize);
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ReadPrimaryItemId(const ByteReader& buffer, const Box& pitm) {
  FieldReader fields(buffer, pitm.ContentStart, pitm.End);
  const std::uint64_t version = fields.Read(1);
  fields.Skip(3);
  const std::uint64_t id = fields.Read(version == 0 ? 2 : 4);
  return fields.Ok() ? std::optional<std::uint64_t>(id) : std::nullopt;
}

// The 1-based indexes into the property container ("ipco") of the properties
// associated with the item in the association box ("ipma"); 0 ends the list.
std::array<int, kMaxProperties + 1> FindItemProperties(const ByteReader& buffer, const Box& ipma,
                                                       std::uint64_t itemId) {
  // Zero-filled and one longer than the most indexes kept, so a terminating 0 remains even when 64
  // are stored.
  std::array<int, kMaxProperties + 1> indexes{};
  FieldReader fields(buffer, ipma.ContentStart, ipma.End);
  const std::uint64_t version = fields.Read(1);
  const std::uint64_t flags = fields.Read(3);
  const std::uint64_t entryCount = fields.Read(4);
  // Every entry takes at least 3 bytes, so the walk ends at the box end.
  for (std::uint64_t entry = 0; entry < entryCount && fields.Ok(); ++entry) {
    const std::uint64_t id = fields.Read(version < 1 ? 2 : 4);
    const std::uint64_t count = fields.Read(1);
    // Bit 0 of the flags selects 2-byte associations, for files with more than 127 properties.
    const int indexSize = (flags & 1) != 0 ? 2 : 1;
    if (id != itemId) {
      fields.Skip(static_cast<std::int64_t>(count) * indexSize);
      continue;
    }
    int kept = 0;
    for (std::uint64_t k = 0; k < count && fields.Ok() && kept < kMaxProperties; ++k) {
      const std::uint64_t value = fields.Read(indexSize);
      // A one-byte 0x83 gives index 3, and so does a two-byte 0x8003. Index 0 means no property
      // and is dropped below, as it would end the list early.
      const int index = static_cast<int>(value & (indexSize == 2 ? 0x7FFF : 0x7F));  // top bit: essential
      if (fields.Ok() && index > 0) {
        indexes[static_cast<std::size_t>(kept++)] = index;
      }
    }
    break;
  }
  return indexes;
}

// The EXIF orientation code for a turn of quarterTurns * 90 degrees
// anticlockwise followed by a mirror (axis 0: left and right swap, axis 1: top
// and bottom swap, -1: none).
std::int16_t OrientationCode(int quarterTurns, int mirrorAxis) {
  // Rows are the quarter turns, columns no mirror, axis 0 and axis 1. One turn without a mirror
  // reads row 1, column 0, which is code 8; with axis 0 it is code 7.
  constexpr std::int16_t kCodes[4][3] = {{1, 2, 4}, {8, 7, 5}, {3, 4, 2}, {6, 5, 7}};
  return kCodes[quarterTurns & 3][mirrorAxis + 1];
}

}  // namespace

bool IsHeifImage(const ByteReader& head) {
  constexpr std::string_view kBrands[] = {"mif1", "msf1", "heic", "heix", "heim", "heis",
                                          "hevc", "hevx", "avif", "avis", "miaf"};
  const auto ftyp = ReadBox(head, 0, head.Length());
  if (!ftyp || ftyp->Type != "ftyp") {
    return false;
  }
  // The major brand, the minor version, then the compatible brands.
  for (std::int64_t position = ftyp->ContentStart; position + 4 <= ftyp->End; position += 4) {
    // The minor version is a number, so its four bytes must not be compared with brand names.
    if (position == ftyp->ContentStart + 4) {
      continue;
    }
    for (const std::string_view brand : kBrands) {
      if (head.Matches(position, brand)) {
        return true;
      }
    }
  }
  return false;
}

std::int64_t FindExifItemOffset(const ByteReader& head) {
  const auto meta = FindMeta(head);
  if (!meta) {
    return -1;
  }
  const auto iinf = FindMetaChild(head, *meta, "iinf");
  const auto iloc = FindMetaChild(head, *meta, "iloc");
  if (!iinf || !iloc) {
    return -1;
  }
  const auto itemId = FindExifItemId(head, *iinf);
  const auto extent = itemId ? FindItemExtent(head, *iloc, *itemId) : std::nullopt;
  if (!extent) {
    return -1;
  }
  // A file offset is returned without checking that it lies in head, because the item may be far
  // behind it; the caller has to load and check the bytes there.
  if (extent->Method == 0) {
    return static_cast<std::int64_t>(extent->Offset);
  }
  const auto idat = FindMetaChild(head, *meta, "idat");
  // Method 1 offsets count from the content of "idat", so one at or past its end is refused before
  // it is turned into a file offset.
  const bool inside = idat && extent->Offset < static_cast<std::uint64_t>(idat->End - idat->ContentStart);
  return inside ? idat->ContentStart + static_cast<std::int64_t>(extent->Offset) : -1;
}

std::optional<PrimaryItemGeometry> ReadPrimaryItemGeometry(const ByteReader& head) {
  const auto meta = FindMeta(head);
  if (!meta) {
    return std::nullopt;
  }
  const auto pitm = FindMetaChild(head, *meta, "pitm");
  const auto iprp = FindMetaChild(head, *meta, "iprp");
  const auto itemId = pitm ? ReadPrimaryItemId(head, *pitm) : std::nullopt;
  if (!itemId || !iprp) {
    return std::nullopt;
  }
  const auto ipco = FindChild(head, iprp->ContentStart, iprp->End, "ipco");
  const auto ipma = FindChild(head, iprp->ContentStart, iprp->End, "ipma");
  if (!ipco || !ipma) {
    return std::nullopt;
  }
  const auto indexes = FindItemProperties(head, *ipma, *itemId);
  PrimaryItemGeometry geometry;
  int quarterTurns = 0;
  int mirrorAxis = -1;
  bool hasTransform = false;
  for (const int wanted : indexes) {
    if (wanted == 0) {
      break;
    }
    // Boxes vary in size, so an index can only be resolved by walking from the first one. Boxes of
    // each type count: for wanted 3 the loop steps twice and stops at the third box.
    auto property = ReadBox(head, ipco->ContentStart, ipco->End);
    for (int index = 1; property && index < wanted; ++index) {
      property = ReadBox(head, property->End, ipco->End);
    }
    // An index past the last box is ignored, and the remaining properties still count.
    if (!property) {
      continue;
    }
    FieldReader fields(head, property->ContentStart, property->End);
    if (property->Type == "ispe") {
      fields.Skip(4);  // version and flags
      const auto width = static_cast<std::int64_t>(fields.Read(4));
      const auto height = static_cast<std::int64_t>(fields.Read(4));
      // A size out of range leaves the geometry as it was. Both sides are set together, so testing
      // Width alone after the loop is enough.
      if (fields.Ok() && width > 0 && width <= kMaxSide && height > 0 && height <= kMaxSide) {
        geometry.Width = static_cast<std::int32_t>(width);
        geometry.Height = static_cast<std::int32_t>(height);
      }
    } else if (property->Type == "irot") {
      quarterTurns = static_cast<int>(fields.Read(1) & 3);
      hasTransform = true;
    } else if (property->Type == "imir") {
      mirrorAxis = static_cast<int>(fields.Read(1) & 1);
      hasTransform = true;
    }
  }
  if (geometry.Width == 0) {
    return std::nullopt;
  }
  geometry.Orientation = OrientationCode(quarterTurns, mirrorAxis);
  geometry.HasTransform = hasTransform;
  return geometry;
}
