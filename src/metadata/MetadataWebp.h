#pragma once

#include <cstdint>

#include "metadata/ByteReader.h"

// WebP files: a RIFF header ("RIFF", size, "WEBP") followed by chunks, each a
// four-letter type, a little-endian 32-bit size and the data padded to an even
// length. The "EXIF" chunk follows the picture data.

bool IsWebp(const ByteReader& head);

// Buffer position of the TIFF header in the "EXIF" chunk, found by walking the
// chunks from the start of the buffer (some writers put "Exif", 0, 0 before
// the TIFF header); sets the buffer's byte order. -1 when the walk leaves the
// buffer or ends without such a chunk.
std::int64_t FindWebpExifChunk(ByteReader& buffer);
