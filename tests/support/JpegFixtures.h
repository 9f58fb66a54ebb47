#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// Small image files made by the tests themselves.
namespace fixtures {

// A picture whose top half is one colour and bottom half another.
QImage TwoBands(int width, int height, const QColor& top, const QColor& bottom);

// A picture of random noise (compresses like a photo, not like a flat colour).
QImage Noise(int width, int height, quint32 seed);

// The picture encoded as JPEG (quality 95) or in another format Qt writes.
QByteArray Encode(const QImage& image, const char* format = "jpeg");

// A little-endian EXIF block ("Exif\0\0" and a TIFF structure) with the
// orientation, the pixel dimensions, DateTimeOriginal ("YYYY:MM:DD hh:mm:ss")
// and make and model; values that are 0 or empty are left out.
QByteArray ExifBlock(int orientation, int pixelWidth, int pixelHeight, const char* dateTaken, const char* make,
                     const char* model);

// JPEG bytes with an APP1 segment holding payload inserted after the start marker.
QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& payload);

// Writes bytes to a new file of that name in a fresh folder; its path.
QString WriteFile(const QString& name, const QByteArray& bytes);

}  // namespace fixtures
