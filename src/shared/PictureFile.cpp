/*
 * Writes and reads an uncompressed picture file: a 20-byte header, then the rows one after the
 * other. Both functions use the same header offsets and little-endian helpers, so a change of
 * layout has to be made in both. A write that fails midway leaves partial output, which the reader
 * refuses by its length.
 */
#include "shared/PictureFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <QFile>
#include <QtEndian>

#include "shared/DecodeLimits.h"
#include "shared/PictureFormat.h"

namespace {

constexpr char kMagic[] = {'L', 'S', 'P', 'F'};
constexpr qint64 kHeaderBytes = 20;

void PutNumber(char* at, std::uint32_t value) { qToLittleEndian(value, at); }
std::uint32_t NumberAt(const char* at) { return qFromLittleEndian<std::uint32_t>(at); }

}  // namespace

bool WritePictureFile(QIODevice& device, const QImage& picture, const QSize& uprightSize) {
  const QImage pixels = PictureFromBitmap(picture);
  if (pixels.isNull()) return false;
  std::array<char, kHeaderBytes> header{};
  std::memcpy(header.data(), kMagic, sizeof kMagic);
  PutNumber(header.data() + 4, static_cast<std::uint32_t>(pixels.width()));
  PutNumber(header.data() + 8, static_cast<std::uint32_t>(pixels.height()));
  // An invalid QSize is -1 x -1 by default; without the clamp its sides would be stored as
  // 4294967295 instead of 0, the mark for unknown.
  PutNumber(header.data() + 12, static_cast<std::uint32_t>(std::max(uprightSize.width(), 0)));
  PutNumber(header.data() + 16, static_cast<std::uint32_t>(std::max(uprightSize.height(), 0)));
  if (device.write(header.data(), kHeaderBytes) != kHeaderBytes) return false;
  const qint64 rowBytes = static_cast<qint64>(pixels.width()) * 4;
  for (int y = 0; y < pixels.height(); ++y) {
    if (device.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes) != rowBytes) return false;
  }
  return true;
}

bool ReadPictureFile(const QString& path, QImage& picture, QSize& uprightSize) {
  // Cleared first and assigned only after the last row, so that each early return leaves it null.
  // On failure uprightSize keeps the caller's value.
  picture = QImage();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(kHeaderBytes);
  if (header.size() != kHeaderBytes || std::memcmp(header.constData(), kMagic, sizeof kMagic) != 0) return false;
  const qint64 width = NumberAt(header.constData() + 4);
  const qint64 height = NumberAt(header.constData() + 8);
  // The length is compared before pixel memory is taken: a 2 x 3 picture needs exactly 20 + 2 * 3
  // * 4 = 44 bytes.
  if (width <= 0 || height <= 0 || width * height > kMaxDecodedPixels ||
      file.size() != kHeaderBytes + width * height * 4) {
    return false;
  }
  QImage read(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (read.isNull()) return false;
  const qint64 rowBytes = width * 4;
  for (int y = 0; y < read.height(); ++y) {
    if (file.read(reinterpret_cast<char*>(read.scanLine(y)), rowBytes) != rowBytes) return false;
  }
  uprightSize =
      QSize(static_cast<int>(NumberAt(header.constData() + 12)), static_cast<int>(NumberAt(header.constData() + 16)));
  picture = read;
  return true;
}
