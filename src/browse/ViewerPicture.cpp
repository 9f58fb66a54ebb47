#include "browse/ViewerPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// From this enlargement on, the pixels are shown as squares rather than
// blurred together.
constexpr double kSharpEnlargement = 2.0;
// From this reduction on, the painted part is averaged down from the pixels
// it covers: blending only the nearest pixels would alias.
constexpr double kAveragedReduction = 2.0;

}  // namespace

ViewerPicture::ViewerPicture(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("imgDisplay"));
  setScaledContents(true);
}

void ViewerPicture::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap();
  if (picture.isNull() || width() <= 0 || height() <= 0) return;
  const double sx = static_cast<double>(picture.width()) / width();
  const double sy = static_cast<double>(picture.height()) / height();
  const QRectF target = event->rect();
  const QRectF source(target.left() * sx, target.top() * sy, target.width() * sx, target.height() * sy);
  QPainter painter(this);
  if (sx >= kAveragedReduction) {
    const QRect covered = source.toAlignedRect() & picture.rect();
    const QRectF placed(covered.left() / sx, covered.top() / sy, covered.width() / sx, covered.height() / sy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(
        placed, picture.copy(covered).scaled(placed.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        QRectF(QPointF(), placed.size().toSize()));
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, 1.0 / sx < kSharpEnlargement);
  painter.drawPixmap(target, picture, source);
}
