/*
 * Computes where and how large the zoomed picture lies, in the coordinates of the viewing area.
 * Zooming and panning both end in KeepInView, so neither leaves a gap beside a side longer than
 * the area.
 */
#include "browse/ViewerZoom.h"

#include <algorithm>
#include <cmath>

#include "browse/PictureFit.h"

namespace {

// One side's start: a longer side between (area - length) and 0, a shorter
// one centred.
int KeepSideInView(int start, int length, int area) {
  if (length <= area) return (area - length) / 2;
  // A length of 1000 in an area of 800 may start from -200 to 0. The shorter case must return
  // first, as clamp needs its lower bound not above its upper.
  return std::clamp(start, area - length, 0);
}

}  // namespace

double FitScale(const QSize& picture, const QSize& area) {
  const QRect fitted = FitPictureRect(picture, area);
  return fitted.isEmpty() ? 0 : static_cast<double>(fitted.width()) / picture.width();
}

QRect KeepInView(const QRect& shown, const QSize& area) {
  return QRect(KeepSideInView(shown.left(), shown.width(), area.width()),
               KeepSideInView(shown.top(), shown.height(), area.height()), shown.width(), shown.height());
}

// Keeps the picture point under the anchor in place: with left 0, width 400 and anchor 100 the
// fraction is 0.25, so at width 800 the left becomes 100 - 200 = -100.
QRect ZoomAround(const QRect& shown, const QSize& picture, double scale, const QPointF& anchor, const QSize& area) {
  if (picture.isEmpty() || shown.isEmpty() || scale <= 0) return QRect();
  // The anchor's place in the picture, as a fraction of each side.
  const double fx = (anchor.x() - shown.left()) / shown.width();
  const double fy = (anchor.y() - shown.top()) / shown.height();
  const int width = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
  const int left = static_cast<int>(std::lround(anchor.x() - fx * width));
  const int top = static_cast<int>(std::lround(anchor.y() - fy * height));
  return KeepInView(QRect(left, top, width, height), area);
}

double SteppedScale(double scale, int steps, double fitScale) {
  // The lower limit is the fit or actual size, whichever is smaller: a fit of 0.3 allows 0.3, a
  // fit of 2.5 allows 1.
  const double least = fitScale > 0 ? std::min(1.0, fitScale) : 1.0;
  return std::clamp(scale * std::pow(kViewerZoomStep, steps), least, kMostViewerScale);
}

QRect PannedBy(const QRect& shown, const QPoint& offset, const QSize& area) {
  return KeepInView(shown.translated(offset), area);
}
