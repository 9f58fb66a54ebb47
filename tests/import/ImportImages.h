#pragma once

#include <QByteArray>
#include <QString>

// Image files for the import tests, made in memory.
namespace importimages {

// A JPEG of the given size with an EXIF block: orientation, date taken
// ("YYYY:MM:DD hh:mm:ss"), make and model, and, when latitude is not 0, a GPS
// position in the southern and western hemispheres at the given degrees.
QByteArray ExifJpeg(int width, int height, int orientation, const char* taken, const char* make, const char* model,
                    double southDegrees = 0, double westDegrees = 0, double altitude = 0);

// A picture of the given size in a format Qt writes ("png", "gif", "bmp", "tiff", "jpeg").
QByteArray Picture(int width, int height, const char* format);

// Writes the bytes to the path, making its folder; false on failure.
bool Write(const QString& path, const QByteArray& bytes);

}  // namespace importimages
