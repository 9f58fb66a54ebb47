#include "helper/CommandLine.h"

namespace {

constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kQuote = QLatin1Char('"');

// Removes blanks (only blanks) from both ends.
void TrimBlanks(QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first) == kBlank) {
    ++first;
  }
  while (last > first && text.at(last - 1) == kBlank) {
    --last;
  }
  text = text.mid(first, last - first);
}

// Splits the text at its first blank: returns what lies before it and leaves the
// text from the blank on (or empty when there is no blank).
QString TakeBeforeBlank(QString& text, qsizetype from) {
  const qsizetype blank = text.indexOf(kBlank, from);
  if (blank < 0) {
    QString taken = text.mid(from);
    text.clear();
    return taken;
  }
  QString taken = text.mid(from, blank - from);
  text = text.mid(blank);
  return taken;
}

}  // namespace

QString CommandText(const QStringList& arguments) {
  QString text = arguments.join(kBlank);
  TrimBlanks(text);
  return text;
}

QString NextOption(QString& text) {
  TrimBlanks(text);
  if (!text.startsWith(QLatin1Char('-'))) {
    return QString();
  }
  return TakeBeforeBlank(text, 1).toUpper();
}

QString NextWord(QString& text) {
  TrimBlanks(text);
  return TakeBeforeBlank(text, 0);
}

QString NextQuotedParameter(QString& text) {
  TrimBlanks(text);
  if (!text.startsWith(kQuote)) {
    return QString();
  }
  const qsizetype closing = text.indexOf(kQuote, 1);
  if (closing <= 1) {
    return QString();
  }
  QString value = text.mid(1, closing - 1);
  text = text.mid(closing + 1);
  return value;
}
