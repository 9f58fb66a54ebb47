/*
 * Redraws a picture upright from its EXIF code, and derives that code from Qt's transformation
 * flags. ApplyOrientation copies pixel by pixel, asking TargetOf for each destination.
 */
#include "shared/Orientation.h"

#include <QPoint>

#include "shared/Pictures.h"

namespace {

// Where source pixel (x, y) of a w x h picture lands for orientation o (2 to 8).
QPoint TargetOf(int o, int x, int y, int w, int h) {
  // Codes 5 to 8 put y into the column and x into the row. For code 6 and a 4 x 3 picture, pixel
  // (0, 0) lands at (2, 0), the top right corner of the 3 x 4 result.
  switch (o) {
    case 2:
      return {w - 1 - x, y};
    case 3:
      return {w - 1 - x, h - 1 - y};
    case 4:
      return {x, h - 1 - y};
    case 5:
      return {y, x};
    case 6:
      return {h - 1 - y, x};
    case 7:
      return {h - 1 - y, w - 1 - x};
    default:
      return {y, w - 1 - x};  // 8
  }
}

}  // namespace

QImage ApplyOrientation(const QImage& picture, std::int16_t orientation) {
  if (picture.isNull()) {
    return QImage();
  }
  if (orientation < 2 || orientation > 8) {
    return picture;
  }
  // The loop reads lines as QRgb, so the source must hold 32 bits per pixel, whatever format came
  // in.
  const QImage source = PictureFromBitmap(picture);
  const int w = source.width();
  const int h = source.height();
  const bool swaps = orientation >= 5;
  // The sides must swap for exactly the codes where TargetOf swaps x and y, or writes would land
  // outside the image.
  QImage target(swaps ? h : w, swaps ? w : h, QImage::Format_RGB32);
  if (target.isNull()) {
    return QImage();
  }
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QPoint to = TargetOf(orientation, x, y, w, h);
      reinterpret_cast<QRgb*>(target.scanLine(to.y()))[to.x()] = line[x];
    }
  }
  return target;
}

std::int16_t OrientationFromTransformation(QImageIOHandler::Transformations transformation) {
  // Qt combines flags here, Rotate180 being Mirror and Flip together, so the whole value is
  // compared. No transformation gives 1.
  switch (transformation.toInt()) {
    case QImageIOHandler::TransformationMirror:
      return 2;
    case QImageIOHandler::TransformationRotate180:
      return 3;
    case QImageIOHandler::TransformationFlip:
      return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
      return 5;
    case QImageIOHandler::TransformationRotate90:
      return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
      return 7;
    case QImageIOHandler::TransformationRotate270:
      return 8;
    default:
      return 1;
  }
}

bool OrientationSwapsSides(std::int16_t orientation) { return orientation >= 5 && orientation <= 8; }
