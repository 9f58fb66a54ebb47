/*
 * Compares the two aspect ratios to find the limiting side, fills it and derives the other: a 400
 * x 200 picture in a 300 x 300 area becomes 300 x 150 at (0, 75).
 */
#include "browse/PictureFit.h"

#include <cmath>

QRect FitPictureRect(const QSize& picture, const QSize& client) {
  if (picture.isEmpty() || client.isEmpty()) return QRect();
  const double ratio = static_cast<double>(picture.width()) / picture.height();
  int width = client.width();
  int height = client.height();
  if (static_cast<double>(client.width()) / client.height() > ratio) {
    // The area is relatively wider: the picture takes its whole height.
    width = static_cast<int>(std::lround(ratio * client.height()));
  } else {
    height = static_cast<int>(std::lround(client.width() / ratio));
  }
  return QRect((client.width() - width) / 2, (client.height() - height) / 2, width, height);
}
