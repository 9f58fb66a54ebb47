/*
 * Builds small image files in memory for tests. A test usually draws a picture, encodes it, puts
 * an Exif block in front of its data with WithApp1 and writes the result to disk. Numbers inside
 * the Exif block go low byte first, as its "II" mark announces, while the length of the JPEG
 * segment around it goes high byte first.
 */
#include "JpegFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include "TestEnvironment.h"

namespace fixtures {
namespace {

void Put16(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& bytes, quint32 value) {
  Put16(bytes, static_cast<int>(value & 0xFFFF));
  Put16(bytes, static_cast<int>(value >> 16));
}

struct Entry {
  int tag;
  int type;
  quint32 count;
  quint32 value;    // used when data is empty
  QByteArray data;  // stored after the directories when longer than 4 bytes
};

// Writes one directory at offset and the long values it points to after it.
QByteArray Directory(const QList<Entry>& entries, quint32 offset) {
  QByteArray table;
  QByteArray extra;
  // A directory takes 2 bytes for the count, 12 for each entry and 4 for the link to the next.
  // With two entries at offset 8, the long values start at 8 + 2 + 24 + 4 = 38.
  quint32 extraOffset = offset + 2 + 12 * entries.size() + 4;
  Put16(table, static_cast<int>(entries.size()));
  for (const Entry& entry : entries) {
    Put16(table, entry.tag);
    Put16(table, entry.type);
    Put32(table, entry.count);
    if (entry.data.size() > 4) {
      Put32(table, extraOffset + extra.size());
      extra += entry.data;
    } else if (!entry.data.isEmpty()) {
      // Short data sits in the entry itself, padded so that the entry keeps its 12 bytes.
      table += entry.data.leftJustified(4, '\0');
    } else {
      Put32(table, entry.value);
    }
  }
  Put32(table, 0);  // no next directory
  return table + extra;
}

Entry Ascii(int tag, const char* text) {
  // The closing null is part of the count: "abc" counts 4 and still fits inside the entry.
  const QByteArray data = QByteArray(text) + '\0';
  return {tag, 2, static_cast<quint32>(data.size()), 0, data};
}

}  // namespace

QImage TwoBands(int width, int height, const QColor& top, const QColor& bottom) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(bottom);
  // For an odd height the bottom band gets the extra row.
  QPainter(&image).fillRect(0, 0, width, height / 2, top);
  return image;
}

QImage Noise(int width, int height, quint32 seed) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The top byte is set because RGB32 pixels are expected to be opaque. The same seed gives
      // the same picture again.
      line[x] = random.generate() | 0xFF000000u;
    }
  }
  return image;
}

QByteArray Encode(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(95);
  writer.write(image);
  return buffer.data();
}

QByteArray ExifBlock(int orientation, int pixelWidth, int pixelHeight, const char* dateTaken, const char* make,
                     const char* model) {
  QList<Entry> ifd0;
  // TIFF wants the entries of a directory in rising tag order, so new ones must be added in their
  // place.
  if (make != nullptr && *make != '\0') ifd0.append(Ascii(0x010F, make));
  if (model != nullptr && *model != '\0') ifd0.append(Ascii(0x0110, model));
  if (orientation != 0) ifd0.append({0x0112, 3, 1, static_cast<quint32>(orientation), {}});
  QList<Entry> exif;
  if (dateTaken != nullptr && *dateTaken != '\0') exif.append(Ascii(0x9003, dateTaken));
  if (pixelWidth > 0) exif.append({0xA002, 4, 1, static_cast<quint32>(pixelWidth), {}});
  if (pixelHeight > 0) exif.append({0xA003, 4, 1, static_cast<quint32>(pixelHeight), {}});

  // Lay out IFD0 (with a pointer to the Exif IFD) at 8, the Exif IFD after it.
  ifd0.append({0x8769, 4, 1, 0, {}});
  // The pointer entry is already in the list with value 0, so the measured size includes it.
  // Filling in the value afterwards does not change that size.
  const quint32 exifOffset = static_cast<quint32>(8 + Directory(ifd0, 8).size());
  ifd0.last().value = exifOffset;
  QByteArray tiff("II*\0", 4);
  Put32(tiff, 8);
  tiff += Directory(ifd0, 8);
  tiff += Directory(exif, exifOffset);
  // Offsets count from the start of the TIFF part, so the six-byte prefix is added last.
  return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& payload) {
  QByteArray segment("\xFF\xE1", 2);
  // The segment length counts its own two bytes but not the marker. It has 16 bits, so the payload
  // can be at most 65533 bytes.
  const int length = static_cast<int>(payload.size()) + 2;
  segment.append(static_cast<char>((length >> 8) & 0xFF));
  segment.append(static_cast<char>(length & 0xFF));
  return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

QString WriteFile(const QString& name, const QByteArray& bytes) {
  const QString path = testenv::MakeDir() + QLatin1Char('/') + name;
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
  return path;
}

}  // namespace fixtures
