#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "shared/AddedFormats.h"

// Pictures of the added formats (shared/AddedFormats.h), decoded by Helper's
// decoder modules within the limits of every decode (shared/ImageDecoding.h).
// A camera's JPEG preview is decoded here at the reduced size needed; a preview
// that does not cover that size gives way to a decode of the picture itself
// (kept when that decode fails).
// Pixels stay as stored: the caller applies the metadata's orientation. None
// of these routines raises; a format without a module, a missing module or a
// file it cannot decode gives no picture.

// For a thumbnail: a picture whose shorter side still has minimumSide pixels
// (the whole picture, or only its centre square when it came from a JPEG
// preview), and in frameSize the size of the whole picture at that scale.
QImage DecodeAddedFormat(const QString& path, AddedFormat format, int minimumSide, QSize* frameSize);

// For a picture shown in an area: the whole picture, reduced to no less than
// the cover size in both directions (stored directions; invalid for the full
// size), and in storedSize the size of the whole stored picture.
QImage DecodeAddedFormatCovering(const QString& path, AddedFormat format, const QSize& cover, QSize* storedSize);
