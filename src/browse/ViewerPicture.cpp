#include "browse/ViewerPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// From this enlargement on, the pixels are shown as squares rather than
// blurred together.
constexpr double kSharpEnlargement = 2.0;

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
  painter.setRenderHint(QPainter::SmoothPixmapTransform, 1.0 / sx < kSharpEnlargement);
  painter.drawPixmap(target, picture, source);
}
