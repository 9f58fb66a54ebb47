#include "shared/Pictures.h"

#include <QBuffer>
#include <QImageReader>

#include "shared/ImageDecoding.h"
#include "shared/Orientation.h"
#include "shared/SharedErrors.h"

namespace {

constexpr int kLoadPicturePlusReport = 254;

}  // namespace

QImage PictureFromBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    return QImage();
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return DecodeImage(reader);
}

QImage LoadPicturePlus(const QString& path, int minimumSide, QSize* frameSize) {
  try {
    // The reader tries the decoder the extension names first and probes the
    // content with every decoder only when that one cannot read the file, so
    // the usual case loads one decoder plugin instead of all of them.
    QImageReader reader(path);
    return DecodeImage(reader, minimumSide, frameSize);
  } catch (...) {
    ReportSharedError("LoadPicturePlus", kLoadPicturePlusReport);
    return QImage();
  }
}

UprightPicture DecodeUprightPicture(const QString& path, const QSize& area) {
  UprightPicture upright;
  try {
    QImageReader reader(path);
    const std::int16_t orientation = OrientationFromTransformation(reader.transformation());
    const bool turns = OrientationSwapsSides(orientation);
    const QSize stored = reader.size();
    if (ExceedsDecodeLimit(stored)) {
      upright.TooLarge = true;
      return upright;
    }
    // The size the picture takes in the area, in the stored picture's own
    // directions.
    QSize needed;
    if (stored.isValid() && area.isValid()) {
      const QSize fitted = (turns ? stored.transposed() : stored).scaled(area, Qt::KeepAspectRatio);
      needed = turns ? fitted.transposed() : fitted;
    }
    QSize full;
    upright.Picture = ApplyOrientation(DecodeImageCovering(reader, needed, &full), orientation);
    if (!upright.Picture.isNull()) upright.UprightSize = turns ? full.transposed() : full;
  } catch (...) {
    upright = UprightPicture();
  }
  return upright;
}
