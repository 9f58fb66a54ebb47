#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

// The file in which Helper's render mode hands a decoded picture to
// Lumenstack: uncompressed, so that neither side spends time on a codec.
//
//   bytes 0-3    "LSPF"
//   bytes 4-19   four 32-bit little-endian numbers: the picture's width and
//                height, and the width and height of the whole upright picture
//                as stored (0 x 0 when unknown)
//   then         height rows of width 32-bit pixels (the picture format of
//                shared/PictureFormat.h, 0xffRRGGBB), top row first
//
// A reader accepts only a file of exactly that length whose picture has no more
// pixels than any decode may hold (kMaxDecodedPixels).

// The largest side of the area Helper's render mode is asked to fit a picture
// in; the viewer asks for it when it wants the picture at its full size.
inline constexpr int kMaxRenderAreaSide = 32768;

// Writes the picture (converted to the picture format) and the upright size;
// false when the device takes less than all of it.
bool WritePictureFile(QIODevice& device, const QImage& picture, const QSize& uprightSize);

// Reads a picture file; false, with picture null, for a file that is missing,
// of another length or kind, or too large.
bool ReadPictureFile(const QString& path, QImage& picture, QSize& uprightSize);
