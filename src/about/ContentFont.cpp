/*
 * Describes a typewriter-style font, so a substitute is also fixed-width.
 */
#include "about/ContentFont.h"

QFont ContentFont() {
  QFont font(QStringLiteral("Courier"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(9.75);
  return font;
}
