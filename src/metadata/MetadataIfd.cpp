/*
 * Picks a block that holds a TIFF directory whole, asking the source only when neither block at
 * hand does, and finds the offset of the next directory.
 */
#include "metadata/MetadataIfd.h"

namespace {

// True when the directory at offset from the TIFF base lies whole in the block.
bool HoldsDirectory(const TiffBlock& block, std::int64_t offset) {
  const std::int64_t position = block.TiffBase + offset;
  return block.Buffer.Fits(position, 2) &&
         block.Buffer.Fits(position + 2, kIfdEntrySize * block.Buffer.ReadUInt16(position));
}

}  // namespace

std::int32_t NextIfdOffset(const ByteReader& buffer, std::int64_t position) {
  if (!buffer.Fits(position, 2)) {
    return 0;
  }
  return buffer.ReadInt32(position + 2 + kIfdEntrySize * buffer.ReadUInt16(position));
}

// The returned reference is good until the next call, which may replace the supplied block.
const TiffBlock& DirectoryBlocks::Holding(std::int64_t offset) {
  if (HoldsDirectory(first_, offset) || !source_) {
    return first_;
  }
  if (!HoldsDirectory(supplied_, offset)) {
    supplied_ = source_(offset);
    // The byte order comes from the TIFF header, which the supplied block may lack.
    supplied_.Buffer.SetBigEndian(first_.Buffer.BigEndian());
  }
  return supplied_;
}
