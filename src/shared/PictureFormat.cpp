#include "shared/PictureFormat.h"

namespace {

// Premultiplied colours are the colours laid over black; making them opaque
// gives the RGB picture.
QImage OverBlack(const QImage& bitmap) {
  QImage picture = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      line[x] |= 0xFF000000u;
    }
  }
  picture.reinterpretAsFormat(QImage::Format_RGB32);
  return picture;
}

}  // namespace

QImage PictureFromBitmap(const QImage& bitmap) {
  if (bitmap.isNull() || bitmap.format() == QImage::Format_RGB32) {
    return bitmap;
  }
  if (bitmap.hasAlphaChannel()) {
    return OverBlack(bitmap);
  }
  return bitmap.convertToFormat(QImage::Format_RGB32);
}
