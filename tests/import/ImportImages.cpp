/*
 * Makes the bytes of test pictures in memory and writes them to disk. ExifJpeg encodes a picture
 * and puts the block from ExifPayload into it; Picture encodes two bands of colour, or has Gif
 * assemble them by hand. The same arguments give the same picture content, so tests can state
 * sizes and tags beforehand.
 */
#include "ImportImages.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "JpegFixtures.h"
#include "MetadataFixtures.h"

namespace importimages {

namespace {

using metadatafixtures::Ifd;
using metadatafixtures::TiffBuilder;

// Degrees as degrees, minutes and hundredths of seconds.
void Sexagesimal(double degrees, std::int64_t parts[3]) {
  // 33.8568 gives 33, then 0.8568 * 60 = 51.408 gives 51, then 0.408 * 60 * 100 gives 2448, that
  // is 24.48 seconds. The casts cut towards zero, so degrees must not be negative.
  parts[0] = static_cast<std::int64_t>(degrees);
  const double minutes = (degrees - static_cast<double>(parts[0])) * 60;
  parts[1] = static_cast<std::int64_t>(minutes);
  parts[2] = std::llround((minutes - static_cast<double>(parts[1])) * 60 * 100);
}

QByteArray ExifPayload(int width, int height, int orientation, const char* taken, const char* make, const char* model,
                       double south, double west, double altitude) {
  TiffBuilder tiff(false);
  tiff.Short(Ifd::Ifd0, 0x0112, static_cast<std::uint16_t>(orientation));
  tiff.Ascii(Ifd::Ifd0, 0x010F, make);
  tiff.Ascii(Ifd::Ifd0, 0x0110, model);
  tiff.Ascii(Ifd::Exif, 0x9003, taken);
  tiff.Long(Ifd::Exif, 0xA002, static_cast<std::uint32_t>(width));
  tiff.Long(Ifd::Exif, 0xA003, static_cast<std::uint32_t>(height));
  // The latitude alone decides: at 0 the longitude and altitude are ignored too.
  if (south != 0) {
    std::int64_t lat[3];
    std::int64_t lon[3];
    Sexagesimal(south, lat);
    Sexagesimal(west, lon);
    // EXIF positions carry no sign; the letters S and W make them negative for the reader. The
    // altitude is kept in tenths, 58 as 580 / 10.
    tiff.Ascii(Ifd::Gps, 1, "S")
        .Rationals(Ifd::Gps, 2, {{lat[0], 1}, {lat[1], 1}, {lat[2], 100}})
        .Ascii(Ifd::Gps, 3, "W")
        .Rationals(Ifd::Gps, 4, {{lon[0], 1}, {lon[1], 1}, {lon[2], 100}})
        .Byte(Ifd::Gps, 5, 0)
        .Rationals(Ifd::Gps, 6, {{std::llround(altitude * 10), 10}});
  }
  const metadatafixtures::Bytes bytes = tiff.Build();
  // The length is given because the text holds two zero bytes, at which a plain C string would
  // end.
  return QByteArray("Exif\0\0", 6) +
         QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Codes of a GIF image with two colours, written so that the code size never
// grows: a clear code before every two pixels.
QByteArray GifImageData(int width, int height) {
  constexpr int kClear = 4;
  constexpr int kEnd = 5;
  constexpr int kCodeBits = 3;
  QByteArray packed;
  std::uint32_t buffer = 0;
  int bits = 0;
  const auto put = [&](int code) {
    // Codes are packed lowest bit first: 4, 1, 1 give 4 + 8 + 64 = 76, so byte 76 is appended and
    // one bit waits for the next code.
    buffer |= static_cast<std::uint32_t>(code) << bits;
    bits += kCodeBits;
    while (bits >= 8) {
      packed.append(static_cast<char>(buffer & 0xFF));
      buffer >>= 8;
      bits -= 8;
    }
  };
  const int pixels = width * height;
  for (int i = 0; i < pixels; ++i) {
    if (i % 2 == 0) put(kClear);
    put(i / width < height / 2 ? 0 : 1);
  }
  put(kEnd);
  if (bits > 0) packed.append(static_cast<char>(buffer & 0xFF));
  QByteArray blocks;
  // GIF data comes in blocks of at most 255 bytes, each after its length; a block of length 0 ends
  // the list.
  for (qsizetype at = 0; at < packed.size(); at += 255) {
    const QByteArray block = packed.mid(at, 255);
    blocks.append(static_cast<char>(block.size())).append(block);
  }
  return blocks.append('\0');
}

QByteArray Gif(int width, int height) {
  const auto word = [](int value) {
    return QByteArray(1, static_cast<char>(value & 0xFF)) + static_cast<char>(value >> 8);
  };
  QByteArray gif("GIF89a");
  gif += word(width) + word(height);
  gif += QByteArray("\x80\x00\x00", 3);              // a global table of two colours
  gif += QByteArray("\xC8\x28\x28\x28\x28\xC8", 6);  // red, blue
  gif += QByteArray(",\0\0\0\0", 5) + word(width) + word(height) + QByteArray(1, '\0');
  // This code size of 2 fixes kClear at 1 << 2 = 4, kEnd at 5 and kCodeBits at 3 in GifImageData,
  // so they can only change together.
  gif += QByteArray(1, '\x02') + GifImageData(width, height);
  return gif + ';';
}

}  // namespace

QByteArray ExifJpeg(int width, int height, int orientation, const char* taken, const char* make, const char* model,
                    double southDegrees, double westDegrees, double altitude) {
  const QByteArray jpeg = fixtures::Encode(fixtures::Noise(width, height, static_cast<quint32>(width * 31 + height)));
  return fixtures::WithApp1(
      jpeg, ExifPayload(width, height, orientation, taken, make, model, southDegrees, westDegrees, altitude));
}

QByteArray Picture(int width, int height, const char* format) {
  // Qt reads GIF but has no writer for it.
  if (qstrcmp(format, "gif") == 0) {
    return Gif(width, height);
  }
  return fixtures::Encode(fixtures::TwoBands(width, height, QColor(200, 40, 40), QColor(40, 40, 200)), format);
}

bool Write(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return false;
  }
  QFile file(path);
  // Fewer bytes written than given counts as a failure; an empty array passes and leaves an empty
  // file.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace importimages
