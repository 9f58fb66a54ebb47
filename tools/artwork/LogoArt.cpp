/*
 * Paints the two logos on white canvases of fixed size, each a picture on the left and lettering
 * on the right. Positions are plain pixels, so a change to a canvas size or a text means adjusting
 * the neighbouring coordinates by hand. The product logo reuses the icon painter, while the
 * maker's logo has its own aperture drawing.
 */
#include "LogoArt.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "AppIconArt.h"

namespace {

QImage WhiteCanvas(int width, int height) {
  // RGB32 has no alpha channel, which suits logos that are saved as JPEG.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QFont LogoFont(qreal pixels, QFont::Weight weight, qreal spacing = 0) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Pixel sizes are whole numbers in QFont, so 10.5 becomes 10. The spacing is in pixels added
  // after each letter, and a negative value draws the letters closer together.
  font.setPixelSize(static_cast<int>(pixels));
  font.setWeight(weight);
  font.setHintingPreference(QFont::PreferNoHinting);
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

// Six overlapping blades, each a slanted wedge, around an open centre.
void PaintAperture(QPainter& p, const QPointF& centre, qreal radius) {
  const QColor blades[] = {QColor(0xf5, 0x9e, 0x2a), QColor(0xef, 0x7d, 0x22), QColor(0xe3, 0x5d, 0x2a),
                           QColor(0xc9, 0x43, 0x34), QColor(0xe8, 0x8a, 0x1f), QColor(0xf2, 0xb1, 0x3a)};
  p.save();
  p.translate(centre);
  p.setPen(Qt::NoPen);
  for (int blade = 0; blade < 6; ++blade) {
    // Saving and restoring around each blade makes its angle count from zero, so blade 2 stands at
    // 120 degrees and not at the sum of the earlier turns.
    p.save();
    p.rotate(blade * 60.0);
    QPainterPath wedge;
    wedge.moveTo(radius * 0.30, -radius * 0.17);
    wedge.lineTo(radius * 0.98, -radius * 0.17);
    // The arc runs counter-clockwise from 10 to 72 degrees. Its sweep of 62 is 2 more than the
    // step between blades, so neighbours overlap at the rim and leave no gap.
    wedge.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), 10, 62);
    wedge.closeSubpath();
    p.setBrush(blades[blade]);
    p.drawPath(wedge);
    p.restore();
  }
  // The discs come last because they cover the inner ends of the blades.
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), radius * 0.30, radius * 0.30);
  p.setBrush(QColor(0x1d, 0x2b, 0x3a));
  p.drawEllipse(QPointF(0, 0), radius * 0.17, radius * 0.17);
  p.restore();
}

}  // namespace

QImage DrawProductLogo() {
  QImage image = WhiteCanvas(300, 72);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  PaintAppIcon(p, QRectF(6, 6, 60, 60), false);

  p.setFont(LogoFont(33, QFont::Bold, -0.5));
  p.setPen(QColor(0x14, 0x33, 0x5c));
  p.drawText(QPointF(76, 42), QStringLiteral("Lumenstack"));

  // The gradient uses image coordinates, not those of the shape, so its ends are set to match the
  // rule's span from 77 to 292.
  QLinearGradient rule(76, 0, 292, 0);
  rule.setColorAt(0.0, QColor(0x2a, 0x6c, 0xc0));
  rule.setColorAt(1.0, QColor(0xff, 0x8a, 0x4c));
  p.setPen(Qt::NoPen);
  p.setBrush(rule);
  p.drawRoundedRect(QRectF(77, 49, 215, 2.5), 1.2, 1.2);

  p.setFont(LogoFont(10.5, QFont::DemiBold, 2.6));
  p.setPen(QColor(0x4a, 0x5e, 0x78));
  p.drawText(QPointF(78, 64), QStringLiteral("PHOTO LIBRARY"));
  return image;
}

QImage DrawMakerLogo() {
  QImage image = WhiteCanvas(280, 76);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Radius 29 around the middle of a 76-pixel canvas leaves 9 pixels above and below.
  PaintAperture(p, QPointF(38, 38), 29);

  p.setFont(LogoFont(26, QFont::Normal, -0.3));
  p.setPen(QColor(0x26, 0x30, 0x3c));
  p.drawText(QPointF(80, 40), QStringLiteral("Lumenstack"));
  p.setFont(LogoFont(11, QFont::Bold, 4.2));
  p.setPen(QColor(0xe0, 0x6a, 0x24));
  p.drawText(QPointF(81, 59), QStringLiteral("DEVELOPERS"));
  return image;
}
