#pragma once

#include <QString>

// Side of the square thumbnail Helper writes, in pixels, and its JPEG quality.
inline constexpr int kThumbnailSide = 150;
inline constexpr int kThumbnailQuality = 40;

// Handles one image: checks the file, reads its metadata, makes the thumbnail
// (the centre square scaled to 150 x 150 and turned by the EXIF orientation, or
// a labelled placeholder when the image cannot be decoded), then replaces the
// thumbnail file with the JPEG and the info file with the nine info lines.
// The caller's files are left as they are when a step before the save fails.
// False on any failure, after a debug report.
bool ProcessFile(const QString& imagePath, const QString& thumbPath, const QString& infoPath);

// The placeholder's label for a file: the text after the last "." of the path,
// upper-cased, when that "." lies after the last "/" and is not the last
// character; else "IMAGE".
QString PlaceholderLabelFor(const QString& imagePath);
