#pragma once

#include <cstdint>

#include "metadata/ByteReader.h"
#include "metadata/TiffBlock.h"

// Walking the directories (IFDs) of a TIFF structure.

inline constexpr std::int64_t kIfdEntrySize = 12;
// Most entries a directory other than the GPS IFD may have.
inline constexpr int kMaxIfdEntries = 500;

// One 12-byte IFD entry: tag, TIFF type, value count and the value field at
// ValuePosition (the value itself, or an offset from the TIFF base).
struct IfdEntry {
  std::uint16_t Tag = 0;
  int Type = 0;
  std::int32_t Count = 0;
  std::int64_t ValuePosition = 0;
};

// Calls visit for each entry of the IFD at position that lies inside the buffer,
// when the entry count is 1 to maxEntries.
template <typename Visit>
void ForEachIfdEntry(const ByteReader& buffer, std::int64_t position, int maxEntries, Visit visit) {
  if (position < 0 || position + 2 >= buffer.Length()) {
    return;
  }
  const int count = buffer.ReadUInt16(position);
  if (count < 1 || count > maxEntries) {
    return;
  }
  for (int k = 0; k < count; ++k) {
    const std::int64_t q = position + 2 + kIfdEntrySize * k;
    if (!buffer.Fits(q, kIfdEntrySize)) {
      return;
    }
    visit(IfdEntry{buffer.ReadUInt16(q), buffer.ReadUInt16(q + 2), buffer.ReadInt32(q + 4), q + 8});
  }
}

// The offset of the IFD that follows the IFD at position (0 when none or when
// the directory does not lie whole in the buffer).
std::int32_t NextIfdOffset(const ByteReader& buffer, std::int64_t position);

// The blocks the directories of one TIFF structure are read from: the one the
// structure starts in, and the last one supplied for a directory outside it.
class DirectoryBlocks {
 public:
  DirectoryBlocks(const ByteReader& buffer, std::int64_t tiffBase, const DirectorySource& source)
      : first_{buffer, tiffBase}, source_(source) {}

  // The block to read the directory at offset from the TIFF base in.
  const TiffBlock& Holding(std::int64_t offset);

 private:
  TiffBlock first_;
  TiffBlock supplied_;
  const DirectorySource& source_;
};
