/*
 * Paints a gradient and random ellipses, then shifts each pixel by noise. One generator, seeded
 * from the look, serves both the shapes and the noise, so changing the number of shapes changes
 * the noise as well.
 */
#include "PhotoPicture.h"

#include <algorithm>

#include <QPainter>
#include <QRandomGenerator>

QImage PhotoLikePicture(int width, int height, const PhotoLook& look) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient sky(QPointF(0, 0), look.skyEnd);
  sky.setStops(look.sky);
  painter.fillRect(picture.rect(), sky);
  QRandomGenerator random(look.seed);
  painter.setRenderHint(QPainter::Antialiasing, look.antialiased);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < look.shapes; ++i) {
    painter.setBrush(QColor(random.bounded(256), random.bounded(256), random.bounded(256), look.shapeAlpha));
    painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)),
                        look.smallestRadius + random.bounded(look.widestExtra),
                        look.smallestRadius + random.bounded(look.tallestExtra));
  }
  // Painting ends before the loop below writes to the pixels directly.
  painter.end();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // With noise 10, bounded(21) gives 0 to 20, so n runs from -10 to 10.
      const int n = static_cast<int>(random.bounded(2 * look.noise + 1)) - look.noise;
      const QRgb p = line[x];
      // One n for all three channels shifts brightness, not colour. Unclamped, 250 + 10 would wrap
      // to 4, since qRgb keeps the low 8 bits.
      line[x] =
          qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255), std::clamp(qBlue(p) + n, 0, 255));
    }
  }
  return picture;
}
