#include "shared/ImageDecoding.h"

#include <algorithm>

#include "shared/Pictures.h"

namespace {

// libjpeg takes shortcuts (a faster inverse DCT, plain chroma upsampling) below
// this quality; at 1/2 to 1/8 scale they cost nothing visible.
constexpr int kReducedDecodeQuality = 49;

bool TooManyPixels(const QSize& size) {
  return size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxDecodedPixels;
}

}  // namespace

ReducedDecode PlanReducedDecode(const QSize& fullSize, int minimumSide) {
  ReducedDecode plan;
  plan.FrameSize = fullSize;
  if (!fullSize.isValid() || minimumSide <= 0) {
    return plan;
  }
  const int side = std::min(fullSize.width(), fullSize.height());
  for (const int scale : {8, 4, 2}) {
    if (side / scale >= minimumSide) {
      plan.Scale = scale;
      break;
    }
  }
  if (plan.Scale == 1) {
    return plan;
  }
  const int s = plan.Scale;
  const int alignedSide = side - side % s;
  const int x = (fullSize.width() - side) / 2 / s * s;
  const int y = (fullSize.height() - side) / 2 / s * s;
  plan.ClipRect = QRect(x, y, alignedSide, alignedSide);
  plan.OutputSize = QSize(alignedSide / s, alignedSide / s);
  plan.FrameSize = QSize((fullSize.width() + s - 1) / s, (fullSize.height() + s - 1) / s);
  return plan;
}

QImage DecodeImage(QImageReader& reader, int minimumSide, QSize* frameSize) {
  reader.setAutoTransform(false);
  reader.setAllocationLimit(kDecodeAllocationLimitMB);
  // Refused by what the header promises, before any decoder runs: a reduced
  // decode still walks the whole picture.
  const QSize fullSize = reader.size();
  if (TooManyPixels(fullSize)) {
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
