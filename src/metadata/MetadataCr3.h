#pragma once

#include <span>

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"

// Canon CR3 files (ISO base media, brand "crx ") keep their EXIF as separate
// TIFF structures in boxes of the Canon "uuid" box inside "moov": CMT1 holds
// IFD0, CMT2 the Exif IFD and CMT4 the GPS IFD, each as the first directory of
// its own structure. "moov" comes first in the file, so the head holds them.

// True when the file type box names the CR3 brand.
bool IsCr3(const ByteReader& head);

// Reads the CMT1, CMT2 and CMT4 structures into info, each bounded by its box;
// false when none of them holds a TIFF header.
bool ReadCr3Exif(const ByteReader& head, ImageInfo& info);
