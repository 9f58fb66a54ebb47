#pragma once

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"

// Pixel dimensions from the file header of PNG, GIF, BMP, WebP, HEIF/AVIF
// ("ispe" properties) and JPEG (SOF0 to SOF3). heifHint says the file has an
// ISO base media "ftyp" box. Leaves info untouched when no header matches.
void ReadImageDimensions(const ByteReader& buffer, bool heifHint, ImageInfo& info);
