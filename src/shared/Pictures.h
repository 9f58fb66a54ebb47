#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "shared/PictureFormat.h"

// Pictures (shared/PictureFormat.h) from image bytes and image files. The
// routines below never raise.

// Decodes image bytes of any format the decoders know; none when they are empty,
// damaged or promise too many pixels.
QImage PictureFromBytes(const QByteArray& bytes);

// Decodes an image file, the format told by its extension or else its content. With minimumSide > 0 a
// JPEG is decoded at a reduced size, only its centre square with at least
// minimumSide pixels a side, and frameSize receives the size of the whole picture
// at that scale (see DecodeImage). None for a missing, unsupported or damaged
// file; an unexpected error is reported as routine "LoadPicturePlus", number 254.
QImage LoadPicturePlus(const QString& path, int minimumSide = 0, QSize* frameSize = nullptr);

// A picture decoded to be shown fitted in an area (DecodeUprightPicture).
struct UprightPicture {
  // Upright, at no more pixels than the area needs (a JPEG at the DCT reduction
  // that still covers it); none when nothing decoded.
  QImage Picture;
  // The whole upright picture as stored, whatever size it was decoded at.
  QSize UprightSize;
  // Refused from its header, before any pixel memory was taken: more pixels
  // than a decode may hold (kMaxDecodedPixels).
  bool TooLarge = false;
};

// Decodes an image file the right way up, as the orientation its decoder reads
// from the file says (the tag of a JPEG or TIFF), for a picture shown scaled to
// fit an area of the given size: a JPEG is decoded at the largest reduction at
// which the upright picture still covers the size it takes in that area; any
// other format is decoded whole and scaled down to that size at once, so that
// only the decoder's own picture is ever held at full size (an invalid area
// keeps the full size). Never raises and reports nothing, so it may run on any
// thread: a missing, unsupported or damaged file, or an unexpected error, gives
// no picture.
UprightPicture DecodeUprightPicture(const QString& path, const QSize& area);
