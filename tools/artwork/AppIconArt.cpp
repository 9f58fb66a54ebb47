/*
 * Draws the application icon from vector shapes, so that one description serves each size.
 * PaintAppIcon maps a 256-unit square onto the target and paints from back to front: the tile, the
 * lower cards, then the top card with its landscape. The smallSize flag runs through the helpers
 * and trades detail for larger shapes. DrawAppIcon supplies a transparent image and picks the flag
 * from the pixel size. Each function that moves the painter saves and restores its state, so the
 * caller's coordinates survive.
 */
#include "AppIconArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Everything is drawn in a 256 x 256 coordinate system.
constexpr qreal kUnits = 256.0;

void PaintTile(QPainter& p, bool smallSize) {
  // At 16 pixels one unit is a sixteenth of a pixel, so the small margin of 4 units costs a
  // quarter pixel per side, where 12 would cost three quarters.
  const QRectF tile = smallSize ? QRectF(4, 4, 248, 248) : QRectF(12, 12, 232, 232);
  const qreal radius = smallSize ? 40 : 52;
  QLinearGradient fill(tile.topLeft(), tile.bottomRight());
  fill.setColorAt(0.0, QColor(0x2a, 0x6c, 0xc0));
  fill.setColorAt(1.0, QColor(0x0e, 0x27, 0x52));
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(tile, radius, radius);
  if (smallSize) return;
  // A soft light from the top left and a thin rim.
  QRadialGradient glow(QPointF(70, 50), 170);
  glow.setColorAt(0.0, QColor(255, 255, 255, 70));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(glow);
  p.drawRoundedRect(tile, radius, radius);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 60), 3));
  // The 3-unit pen is centred on its path. Moving the path in by 1.5 keeps the rim's outer edge on
  // the tile's edge, and the radius shrinks by the same amount to keep the corners parallel.
  p.drawRoundedRect(tile.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
}

// A photograph: white mount and a picture area, centred on the origin.
void PaintCard(QPainter& p, qreal angle, const QPointF& centre, const QColor& picture, bool shadow) {
  const QRectF card(-76, -60, 152, 120);
  p.save();
  // Moving before rotating makes the card turn about its own centre; the other order would swing
  // it around the tile's corner.
  p.translate(centre);
  p.rotate(angle);
  if (shadow) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(card.translated(4, 7), 8, 8);
  }
  p.setPen(QPen(QColor(0xc9, 0xd3, 0xe0), 1.5));
  p.setBrush(QColor(0xfb, 0xfc, 0xfe));
  p.drawRoundedRect(card, 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(picture);
  // The insets leave a picture of 132 by 88 units, with a border of 10 on three sides and a
  // broader strip of 22 below.
  p.drawRect(card.adjusted(10, 10, -10, -22));
  p.restore();
}

// Positions are fractions of the area, so the scene fits whatever picture size the card leaves.
// Sky, sun, far hills and near hill are painted in that order, each covering part of the one
// before.
void PaintLandscape(QPainter& p, const QRectF& area, bool smallSize) {
  p.save();
  p.setClipRect(area);
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, QColor(0xff, 0xb3, 0x47));
  sky.setColorAt(1.0, QColor(0xff, 0x6f, 0x4e));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(area);
  p.setBrush(QColor(0xff, 0xf1, 0xbf));
  // This is a diameter, halved for the ellipse radii. The normal area is 86 units high and gives
  // about 29, the small one is 100 high and gives 42.
  const qreal sun = area.height() * (smallSize ? 0.42 : 0.34);
  p.drawEllipse(QPointF(area.left() + area.width() * 0.70, area.top() + area.height() * 0.36), sun / 2, sun / 2);
  QPainterPath far;
  far.moveTo(area.bottomLeft());
  far.lineTo(area.left(), area.top() + area.height() * 0.62);
  far.lineTo(area.left() + area.width() * 0.30, area.top() + area.height() * 0.40);
  far.lineTo(area.left() + area.width() * 0.55, area.top() + area.height() * 0.70);
  far.lineTo(area.left() + area.width() * 0.80, area.top() + area.height() * 0.52);
  far.lineTo(area.right(), area.top() + area.height() * 0.66);
  far.lineTo(area.bottomRight());
  p.setBrush(QColor(0x3b, 0x86, 0x74));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(area.bottomLeft());
  near.lineTo(area.left(), area.top() + area.height() * 0.82);
  near.cubicTo(area.left() + area.width() * 0.35, area.top() + area.height() * 0.66, area.left() + area.width() * 0.65,
               area.top() + area.height() * 0.92, area.right(), area.top() + area.height() * 0.78);
  near.lineTo(area.bottomRight());
  p.setBrush(QColor(0x1f, 0x5a, 0x4c));
  p.drawPath(near);
  p.restore();
}

}  // namespace

void PaintAppIcon(QPainter& p, const QRectF& square, bool smallSize) {
  p.save();
  p.translate(square.topLeft());
  p.scale(square.width() / kUnits, square.height() / kUnits);
  p.setRenderHint(QPainter::Antialiasing);
  PaintTile(p, smallSize);
  if (!smallSize) PaintCard(p, -16, QPointF(118, 120), QColor(0x9d, 0xc4, 0xee), true);
  PaintCard(p, -5, QPointF(126, 128), QColor(0xc6, 0xdb, 0xf5), !smallSize);
  // The top photograph, larger at small sizes so that its landscape shows.
  p.save();
  p.translate(134, 140);
  // The small version stands upright, which keeps the card's edges along the pixel rows. Enlarged
  // by 1.35 it is about 205 units wide and spans 31 to 237, still inside the tile.
  p.rotate(smallSize ? 0 : 7);
  const qreal grow = smallSize ? 1.35 : 1.0;
  p.scale(grow, grow);
  const QRectF card(-76, -60, 152, 120);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRoundedRect(card.translated(3, 8), 8, 8);
  p.setPen(smallSize ? Qt::NoPen : QPen(QColor(0xc9, 0xd3, 0xe0), 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 8, 8);
  PaintLandscape(p, card.adjusted(10, 10, -10, smallSize ? -10 : -24), smallSize);
  p.restore();
  p.restore();
}

QImage DrawAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before painting; the area outside the
  // rounded tile stays transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  // 16 and 24 pixels get the simplified drawing, 32 and above the full one.
  PaintAppIcon(p, QRectF(0, 0, size, size), size <= 24);
  return image;
}
