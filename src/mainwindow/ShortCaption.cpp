#include "mainwindow/ShortCaption.h"

#include <QTextBoundaryFinder>

namespace {

constexpr QChar kEllipsis(0x2026);

}  // namespace

QString ShortCaption(const QString& text, int maxCharacters) {
  // Characters as the reader sees them: an accent that follows its letter, or
  // a pair of surrogates, is never cut off.
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  qsizetype keep = 0;  // end of the characters kept beside the ellipsis
  int count = 0;
  for (qsizetype end = characters.toNextBoundary(); end >= 0; end = characters.toNextBoundary()) {
    ++count;
    if (count == maxCharacters - 1) keep = end;
    if (count > maxCharacters) {
      while (keep > 0 && text[keep - 1].isSpace()) --keep;
      return text.left(keep) + kEllipsis;
    }
  }
  return text;
}
