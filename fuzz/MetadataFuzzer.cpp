// Feeds arbitrary bytes to the metadata reader twice: as a whole small file,
// and as the first and last block of a file larger than one block.

#include <cstddef>
#include <cstdint>
#include <span>

#include "metadata/ImageMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  ReadImageMetadataFromBytes(bytes, {}, static_cast<std::int64_t>(size));

  const std::size_t half = size / 2;
  ReadImageMetadataFromBytes(bytes.first(half), bytes.subspan(half),
                             kMetadataBlockSize + static_cast<std::int64_t>(size));
  return 0;
}
