#pragma once

#include <QImage>

// A picture is a QImage in the 32-bit RGB format (Format_RGB32); a null image
// means "no picture". The routines that make pictures never raise.

// The bitmap as a picture: converted to the picture format, with transparent
// parts laid over black. A null bitmap gives no picture.
QImage PictureFromBitmap(const QImage& bitmap);
