/*
 * Draws a framed tile with a centred label to stand in for a picture. MakePlaceholderPicture first
 * makes sure of the GUI application, then paints background, frame and text, taking the wording
 * and font size from the two helpers.
 */
#include "helper/Placeholder.h"

#include <algorithm>

#include <QColor>
#include <QFont>
#include <QPainter>

#include "helper/HelperApplication.h"

namespace {

const QColor kBackground(42, 46, 54);
const QColor kFrame(75, 82, 95);
const QColor kText(215, 222, 235);

constexpr int kLabelLength = 6;

}  // namespace

QString PlaceholderLabel(const QString& label) {
  const QString text = label.trimmed().toUpper();
  // " heic " becomes "HEIC", while "EXAMPLE" is cut to "EXAMPL".
  return text.isEmpty() ? QStringLiteral("IMAGE") : text.left(kLabelLength);
}

// A height of 150 gives 30; 40 would give 8 and is raised to 10.
int PlaceholderFontHeight(int height) { return std::max(height / 5, 10); }

QImage MakePlaceholderPicture(int width, int height, const QString& label) {
  // Text needs the font database, which only a GUI application object provides.
  if (width <= 0 || height <= 0 || !EnsureGuiApplication()) {
    return QImage();
  }
  QImage picture(width, height, QImage::Format_RGB32);
  if (picture.isNull()) {
    return QImage();
  }
  picture.fill(kBackground);
  QPainter painter(&picture);
  painter.setPen(kFrame);
  // The outline reaches one pixel past the given size, so 149 puts the far edge on the last pixel
  // of a 150-pixel tile.
  painter.drawRect(0, 0, width - 1, height - 1);
  // "Arial" resolves to its metric twin where it is not installed.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(PlaceholderFontHeight(height));
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(kText);
  painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextSingleLine, PlaceholderLabel(label));
  // Painting has to finish before the picture is handed on.
  painter.end();
  return picture;
}
