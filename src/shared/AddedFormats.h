#pragma once

#include <QString>

// The image formats that came after the first five (JPEG, PNG, GIF, BMP, TIFF),
// told by a file's extension. Their pictures are decoded only inside Helper, by
// decoder modules it loads when a file of theirs comes, never by Lumenstack.
enum class AddedFormat { None, Heif, Avif, Webp, Raw };

// The added format of a path by its extension, in any letter case: .heic,
// .heif and .hif are HEIF, .avif AVIF, .webp WebP, and .dng, .cr2, .cr3, .nef,
// .nrw, .arw, .orf, .rw2, .raf, .pef, .srw camera RAW; None for anything else.
AddedFormat AddedFormatOf(const QString& path);

// The kind of camera RAW a path names by its extension, as the properties
// window shows it ("Canon CR3"); empty when the path is no RAW file.
QString RawKindOf(const QString& path);
