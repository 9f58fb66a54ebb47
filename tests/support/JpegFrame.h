#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace testenv {

// The JPEG with the size in its frame header (SOF0 to SOF3) replaced and its
// scan data left as they are: a file whose header promises a picture of another
// size than the one it holds. Unchanged when no frame header is found.
inline QByteArray WithJpegFrameSize(QByteArray jpeg, quint16 width, quint16 height) {
  const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(jpeg.at(at)); };
  qsizetype position = 2;
  while (position + 9 <= jpeg.size() && byte(position) == 0xFF) {
    const unsigned char marker = byte(position + 1);
    if (marker >= 0xC0 && marker <= 0xC3) {
      jpeg[position + 5] = static_cast<char>(height >> 8);
      jpeg[position + 6] = static_cast<char>(height & 0xFF);
      jpeg[position + 7] = static_cast<char>(width >> 8);
      jpeg[position + 8] = static_cast<char>(width & 0xFF);
      break;
    }
    position += 2 + (byte(position + 2) << 8 | byte(position + 3));
  }
  return jpeg;
}

}  // namespace testenv
