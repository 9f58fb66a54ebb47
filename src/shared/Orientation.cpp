/*
 * Turns decoded pictures upright: the decoder's transformation becomes an EXIF code, and
 * OrientPixels then moves each pixel to its place in a new image. Codes outside 2 to 8 cost no
 * copy.
 */
#include "shared/Orientation.h"

#include "shared/OrientationCodes.h"
#include "shared/PictureFormat.h"

QImage ApplyOrientation(const QImage& picture, std::int16_t orientation) {
  if (picture.isNull()) {
    return QImage();
  }
  if (orientation < 2 || orientation > 8) {
    return picture;
  }
  // Brings the bitmap to 32-bit pixels, so that its rows need no padding and OrientPixels can step
  // through them by width alone.
  const QImage source = PictureFromBitmap(picture);
  const int w = source.width();
  const int h = source.height();
  const bool swaps = orientation >= 5;
  QImage target(swaps ? h : w, swaps ? w : h, QImage::Format_RGB32);
  if (target.isNull()) {
    return QImage();
  }
  OrientPixels(reinterpret_cast<const std::uint32_t*>(source.constBits()), w, h, orientation,
               reinterpret_cast<std::uint32_t*>(target.bits()));
  return target;
}

std::int16_t OrientationFromTransformation(QImageIOHandler::Transformations transformation) {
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
    // No transformation, like any unlisted value, becomes code 1, which ApplyOrientation passes
    // through.
    default:
      return 1;
  }
}
