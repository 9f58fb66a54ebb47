/*
 * Paints the toolbar and status bar pictures with QPainter instead of loading image files.
 * DrawNormal makes a transparent image, scales the painter and lets one drawing function per
 * picture work in 16 x 16 units. DrawToolbarPicture derives the disabled and hot forms from the
 * finished normal image pixel by pixel, so a picture is designed once. ToolbarIcon collects the
 * forms and scales in one icon, and DatabaseOpenIcon does the same for a single form.
 */
#include "mainwindow/ToolbarPictures.h"

#include <cmath>
#include <numbers>

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// All drawing happens in a 16 x 16 coordinate system; the painter is scaled to
// the target density first.

void DrawCylinder(QPainter& p, const QRectF& body) {
  // The ellipse at either end is 0.38 times as high as the body is wide, so a body 9.5 wide gets a
  // cap 3.61 high.
  const qreal capHeight = body.width() * 0.38;
  QLinearGradient side(body.left(), 0, body.right(), 0);
  side.setColorAt(0.0, QColor(0x2f, 0x5b, 0x96));
  side.setColorAt(0.45, QColor(0x5d, 0x8f, 0xd0));
  side.setColorAt(1.0, QColor(0x25, 0x4a, 0x7c));
  const QPen outline(QColor(0x1b, 0x34, 0x57), 0.8);

  // The outline runs down the left side, along the lower half of the bottom ellipse to the right,
  // up the right side and back over the top ellipse. Positive angles turn counter-clockwise, so
  // 180 degrees from the left end passes through the lowest point.
  QPainterPath shape;
  shape.moveTo(body.left(), body.top() + capHeight / 2);
  shape.lineTo(body.left(), body.bottom() - capHeight / 2);
  shape.arcTo(QRectF(body.left(), body.bottom() - capHeight, body.width(), capHeight), 180, 180);
  shape.lineTo(body.right(), body.top() + capHeight / 2);
  shape.arcTo(QRectF(body.left(), body.top(), body.width(), capHeight), 0, 180);
  p.setPen(outline);
  p.setBrush(side);
  p.drawPath(shape);

  // Two bands across the body and the lighter top.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xc8, 0xdc, 0xf4, 170), 0.7));
  for (const qreal f : {0.40, 0.68}) {
    // The fraction applies to the height without the cap, which keeps the bands inside the body.
    // For the body 12.5 high at top 1.5, the first band's box starts at 1.5 + 8.89 * 0.40, about
    // 5.06. Its lower half is drawn, with angles in sixteenths of a degree.
    const qreal y = body.top() + (body.height() - capHeight) * f;
    p.drawArc(QRectF(body.left() + 0.4, y, body.width() - 0.8, capHeight), 180 * 16, 180 * 16);
  }
  // The lid is painted last because it has to cover the upper end of the filled body.
  p.setPen(outline);
  p.setBrush(QColor(0xa9, 0xc8, 0xee));
  p.drawEllipse(QRectF(body.left(), body.top(), body.width(), capHeight));
}

void DrawBadge(QPainter& p, const QPointF& centre, const QColor& light, const QColor& dark) {
  const qreal radius = 3.9;
  QLinearGradient fill(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
  fill.setColorAt(0.0, light);
  fill.setColorAt(1.0, dark);
  p.setPen(QPen(dark.darker(140), 0.8));
  p.setBrush(fill);
  p.drawEllipse(centre, radius, radius);
}

void DrawConnect(QPainter& p) {
  DrawCylinder(p, QRectF(1.0, 1.5, 9.5, 12.5));
  // The badge overlaps the lower right of the cylinder, so it is drawn after it. Its edge reaches
  // 11.6 + 3.9 = 15.5, and half of the 0.8 outline brings that to 15.9, just inside the 16 units.
  // A larger radius or a centre further out would be cut off.
  const QPointF c(11.6, 11.6);
  DrawBadge(p, c, QColor(0x6f, 0xd3, 0x6a), QColor(0x1f, 0x8a, 0x2c));
  QPolygonF arrow;  // a white arrow pointing right: "plug in"
  arrow << QPointF(c.x() - 2.2, c.y() - 0.8) << QPointF(c.x() - 0.1, c.y() - 0.8) << QPointF(c.x() - 0.1, c.y() - 2.2)
        << QPointF(c.x() + 2.4, c.y()) << QPointF(c.x() - 0.1, c.y() + 2.2) << QPointF(c.x() - 0.1, c.y() + 0.8)
        << QPointF(c.x() - 2.2, c.y() + 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
}

void DrawDisconnect(QPainter& p) {
  DrawCylinder(p, QRectF(1.0, 1.5, 9.5, 12.5));
  // The same centre as in DrawConnect, so the badge stays in place when one picture replaces the
  // other.
  const QPointF c(11.6, 11.6);
  DrawBadge(p, c, QColor(0xf2, 0x72, 0x64), QColor(0xb3, 0x1f, 0x16));
  QPen cross(Qt::white, 1.5);
  cross.setCapStyle(Qt::RoundCap);
  p.setPen(cross);
  p.drawLine(QPointF(c.x() - 1.6, c.y() - 1.6), QPointF(c.x() + 1.6, c.y() + 1.6));
  p.drawLine(QPointF(c.x() - 1.6, c.y() + 1.6), QPointF(c.x() + 1.6, c.y() - 1.6));
}

// A point on a circle, angle in degrees counter-clockwise from three o'clock.
QPointF OnCircle(const QPointF& centre, qreal radius, qreal degrees) {
  const qreal a = degrees * std::numbers::pi / 180.0;
  // Screen y grows downward, so the sine is subtracted to make angles turn counter-clockwise. With
  // centre (8, 8) and radius 5.2, 90 degrees gives (8, 2.8).
  return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// An arc from startDegrees turning counter-clockwise by spanDegrees, ended by an arrow head.
void DrawArcArrow(QPainter& p, const QPointF& centre, qreal radius, qreal startDegrees, qreal spanDegrees,
                  const QColor& colour) {
  QPen pen(colour, 2.0);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // QPainter::drawArc takes sixteenths of a degree, so a span of 130 degrees is passed as 2080.
  p.drawArc(box, qRound(startDegrees * 16), qRound(spanDegrees * 16));

  const qreal end = startDegrees + spanDegrees;
  const qreal a = end * std::numbers::pi / 180.0;
  // This is the end of the arc and the middle of the arrow head's base; the point of the head lies
  // 2.6 units further along the direction of travel.
  const QPointF tip = OnCircle(centre, radius, end);
  const QPointF along(-std::sin(a), -std::cos(a));  // direction of travel
  const QPointF outward(std::cos(a), -std::sin(a));
  QPolygonF head;
  head << tip + along * 2.6 << tip + outward * 2.4 << tip - outward * 2.4;
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(head);
}

void DrawRefresh(QPainter& p) {
  const QPointF c(8.0, 8.0);
  // Two equal arcs half a turn apart, from 20 to 150 and from 200 to 330 degrees. The gaps of 50
  // degrees between them leave room for the arrow heads.
  DrawArcArrow(p, c, 5.2, 20, 130, QColor(0x23, 0x8b, 0x3a));
  DrawArcArrow(p, c, 5.2, 200, 130, QColor(0x23, 0x8b, 0x3a));
}

void DrawSettings(QPainter& p) {
  const QPointF c(8.0, 8.0);
  const int teeth = 8;
  const qreal outer = 7.3;
  const qreal inner = 5.5;
  QPolygonF wheel;
  for (int i = 0; i < teeth; ++i) {
    // With eight teeth the centres lie 45 degrees apart. Each tooth spans 26 degrees at its root
    // and 18 at its tip: the first root runs from -13 to 13 degrees and the next from 32 to 58,
    // leaving a gap of 19.
    const qreal base = 360.0 * i / teeth;
    wheel << OnCircle(c, inner, base - 13) << OnCircle(c, outer, base - 9) << OnCircle(c, outer, base + 9)
          << OnCircle(c, inner, base + 13);
  }
  QPainterPath gear;
  // Under the odd-even rule the circle added inside the wheel becomes a hole instead of being
  // filled.
  gear.setFillRule(Qt::OddEvenFill);
  gear.addPolygon(wheel);
  // addPolygon leaves the outline open; without closing it, the pen would not draw the edge from
  // the last point back to the first.
  gear.closeSubpath();
  gear.addEllipse(c, 2.2, 2.2);

  QLinearGradient metal(0, 1, 0, 15);
  metal.setColorAt(0.0, QColor(0xb9, 0xc1, 0xca));
  metal.setColorAt(1.0, QColor(0x5b, 0x65, 0x70));
  p.setPen(QPen(QColor(0x34, 0x3a, 0x41), 0.8));
  p.setBrush(metal);
  p.drawPath(gear);
}

void DrawDatabaseOpen(QPainter& p) { DrawCylinder(p, QRectF(3.0, 1.0, 10.0, 14.0)); }

QImage BlankImage(int scale) {
  QImage image(kPictureSize * scale, kPictureSize * scale, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before anything is painted on it.
  image.fill(Qt::transparent);
  return image;
}

QImage Greyed(const QImage& normal) {
  // Changes to a format whose colours are not multiplied by alpha, so that colour and opacity can
  // be altered separately.
  QImage out = normal.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Compresses brightness into the range 120 to 247, so black becomes 120 and white 120 + 127.
      // Opacity drops to three fifths, from 255 to 153, and transparent pixels stay transparent.
      const int grey = 120 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 5);
    }
  }
  return out;
}

QImage Highlighted(const QImage& normal) {
  QImage out = normal.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // lighter(135) multiplies the brightness by 1.35, so a grey of 100 becomes 135. The alpha is
      // taken from the source pixel, which keeps the shape and its smooth edges.
      const QColor colour = QColor::fromRgba(line[x]).lighter(135);
      line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
    }
  }
  return out;
}

QImage DrawNormal(ToolbarPicture picture, int scale) {
  QImage image = BlankImage(scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // From here on the drawing functions use the same coordinates at any scale; at scale 2 the point
  // (8, 8) falls on pixel position (16, 16).
  p.scale(scale, scale);
  switch (picture) {
    case ToolbarPicture::Settings:
      DrawSettings(p);
      break;
    case ToolbarPicture::Connect:
      DrawConnect(p);
      break;
    case ToolbarPicture::Disconnect:
      DrawDisconnect(p);
      break;
    case ToolbarPicture::Refresh:
      DrawRefresh(p);
      break;
  }
  return image;
}

}  // namespace

QImage DrawToolbarPicture(ToolbarPicture picture, PictureForm form, int scale) {
  const QImage normal = DrawNormal(picture, scale);
  QImage result = form == PictureForm::Disabled ? Greyed(normal)
                  : form == PictureForm::Hot    ? Highlighted(normal)
                                                : normal;
  // Makes an image of 32 x 32 pixels at scale 2 count as 16 x 16 logical ones. It is set after the
  // drawing because QPainter applies an image's ratio itself, which would add to the scaling in
  // DrawNormal.
  result.setDevicePixelRatio(scale);
  return result;
}

QIcon ToolbarIcon(ToolbarPicture picture) {
  QIcon icon;
  const std::pair<PictureForm, QIcon::Mode> forms[] = {{PictureForm::Normal, QIcon::Normal},
                                                       {PictureForm::Disabled, QIcon::Disabled},
                                                       {PictureForm::Hot, QIcon::Active}};
  // Adds six pixmaps, three forms at two scales, from which Qt picks by button state and screen
  // density.
  for (const auto& [form, mode] : forms) {
    for (const int scale : {1, 2}) {
      icon.addPixmap(QPixmap::fromImage(DrawToolbarPicture(picture, form, scale)), mode);
    }
  }
  return icon;
}

QIcon DatabaseOpenIcon() {
  QIcon icon;
  for (const int scale : {1, 2}) {
    QImage image = BlankImage(scale);
    {
      // The inner block ends the painter, so the drawing is finished before the image is converted
      // to a pixmap.
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(scale, scale);
      DrawDatabaseOpen(p);
    }
    image.setDevicePixelRatio(scale);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
