#pragma once

#include <QIODevice>
#include <QImage>

// Writes picture to device as a JPEG of the given quality (0 to 100); false
// when the encoder is missing or the write fails.
//
// The encoder is Qt's JPEG plugin, loaded by name. QImageWriter would find it
// by loading every image plugin in turn until one accepts JPEG whenever the
// file name has no extension (the thumbnail files Lumenstack hands over have
// none), and those loads cost more than encoding a thumbnail.
bool WriteJpeg(const QImage& picture, QIODevice& device, int quality);
