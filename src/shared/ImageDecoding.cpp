#include "shared/ImageDecoding.h"

#include <algorithm>

#include "shared/PictureFormat.h"

namespace {

// libjpeg takes shortcuts (a faster inverse DCT, plain chroma upsampling) below
// this quality; at 1/2 to 1/8 scale they cost nothing visible.
constexpr int kReducedDecodeQuality = 49;

// Sets the limits on the reader and reads the size its header promises; false
// when that is too many pixels to decode.
bool PrepareReader(QImageReader& reader, QSize& fullSize) {
  reader.setAutoTransform(false);
  reader.setAllocationLimit(kDecodeAllocationLimitMB);
  fullSize = reader.size();
  return !ExceedsDecodeLimit(fullSize);
}

// A side reduced by the scale, rounded up as the DCT rounds it.
int ReducedSide(int side, int scale) { return (side + scale - 1) / scale; }

// The decoded bitmap scaled down to the size, when it is larger in both
// directions. Smooth scaling works on premultiplied colours: a bitmap with
// straight alpha is converted where it lies rather than copied.
QImage ShrinkTo(QImage bitmap, const QSize& size) {
  if (!size.isValid() || bitmap.width() <= size.width() || bitmap.height() <= size.height()) {
    return bitmap;
  }
  if (bitmap.format() == QImage::Format_ARGB32) {
    bitmap.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  return bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

bool ExceedsDecodeLimit(const QSize& size) {
  return size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxDecodedPixels;
}

int PlanCoveringScale(const QSize& fullSize, const QSize& needed) {
  if (!fullSize.isValid() || !needed.isValid()) {
    return 1;
  }
  for (const int scale : {8, 4, 2}) {
    if (ReducedSide(fullSize.width(), scale) >= needed.width() &&
        ReducedSide(fullSize.height(), scale) >= needed.height()) {
      return scale;
    }
  }
  return 1;
}

QImage DecodeImage(QImageReader& reader, int minimumSide, QSize* frameSize) {
  // Refused by what the header promises, before any decoder runs: a reduced
  // decode still walks the whole picture.
  QSize fullSize;
  if (!PrepareReader(reader, fullSize)) {
    return QImage();
  }
  ReducedDecode plan;
  plan.FrameSize = fullSize;
  if (reader.format() == "jpeg") {
    plan = PlanReducedDecode(fullSize, minimumSide);
  }
  if (plan.Scale > 1) {
    reader.setClipRect(plan.ClipRect);
    reader.setScaledSize(plan.OutputSize);
    reader.setQuality(kReducedDecodeQuality);
  }
  QImage picture = PictureFromBitmap(reader.read());
  if (frameSize != nullptr) {
    *frameSize = plan.Scale > 1 ? plan.FrameSize : picture.size();
  }
  return picture;
}

QImage DecodeImageCovering(QImageReader& reader, const QSize& needed, QSize* fullSize) {
  QSize stored;
  if (!PrepareReader(reader, stored)) {
    return QImage();
  }
  if (fullSize != nullptr) {
    *fullSize = stored;
  }
  const bool jpeg = reader.format() == "jpeg";
  const int scale = jpeg ? PlanCoveringScale(stored, needed) : 1;
  if (scale > 1) {
    reader.setScaledSize(QSize(ReducedSide(stored.width(), scale), ReducedSide(stored.height(), scale)));
    reader.setQuality(kReducedDecodeQuality);
  }
  QImage picture = PictureFromBitmap(jpeg ? reader.read() : ShrinkTo(reader.read(), needed));
  if (fullSize != nullptr && !stored.isValid()) {
    *fullSize = picture.size();
  }
  return picture;
}
