#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include "helper/PixelPicture.h"

// Helper's own JPEG decoder and encoder, straight over libjpeg-turbo.

// What a reduced decode of a JPEG gives: the centre square of the picture and
// the size of the whole picture at the scale it was decoded.
struct JpegSquare {
  PixelPicture Square;
  QSize Frame;
};

// Decodes only the centre square of the JPEG file, as small as the DCT scaling
// allows (1/2, 1/4 or 1/8, PlanReducedDecode) while the square keeps at least
// minimumSide pixels a side, with the fast inverse DCT and plain chroma
// upsampling at a reduced scale. Rows below the square are never decoded and
// columns beside it are not transformed. False, with nothing set, for a file
// that cannot be opened, is no baseline or progressive JPEG, holds CMYK colours,
// promises more pixels than kMaxDecodedPixels or is damaged beyond a picture.
bool DecodeJpegCentreSquare(const QString& path, int minimumSide, JpegSquare& result);

// The picture as a baseline JPEG at the quality (0 to 100), with 4:2:0 chroma;
// empty when the encoder fails.
QByteArray EncodeJpeg(const PixelPicture& picture, int quality);
