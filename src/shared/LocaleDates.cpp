/*
 * Writes OLE dates as regional text and reads them back. Both directions take their patterns from
 * LocaleDateFormat and LocaleTimeFormat, so writer and reader need the same locale formats.
 * FromOleDate and ToOleDate convert at either end.
 */
#include "shared/LocaleDates.h"

#include <QDateTime>
#include <QRegularExpression>

#include "shared/OleDate.h"

namespace {

// The format without its unquoted time-zone letters ("t") and the blanks they leave.
QString WithoutTimeZone(const QString& format) {
  QString result;
  bool quoted = false;
  for (const QChar character : format) {
    // Quotes enclose literal text, where a "t" is kept. A doubled quote toggles twice and leaves
    // the state as it was.
    if (character == QLatin1Char('\'')) {
      quoted = !quoted;
    }
    if (quoted || character != QLatin1Char('t')) {
      result += character;
    }
  }
  return result.simplified();
}

}  // namespace

QString LocaleDateFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  // The lookarounds match exactly two y letters: "M/d/yy" becomes "M/d/yyyy", while an existing
  // "yyyy" stays.
  static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
  format.replace(twoDigitYear, QStringLiteral("yyyy"));
  return format;
}

QString LocaleTimeFormat(const QLocale& locale) {
  const QString format = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
  return format.contains(QLatin1Char('s')) ? format : QStringLiteral("HH:mm:ss");
}

QString DateToLocaleText(double oleDate, const QLocale& locale) {
  const QDateTime moment = FromOleDate(oleDate);
  const bool zeroDate = moment.date() == OleBaseDate();
  const bool midnight = moment.time() == QTime(0, 0);
  // Tested before midnight, so 0.0 gives the time of midnight rather than a date.
  if (zeroDate) {
    return locale.toString(moment.time(), LocaleTimeFormat(locale));
  }
  const QString date = locale.toString(moment.date(), LocaleDateFormat(locale));
  if (midnight) {
    return date;
  }
  return date + QLatin1Char(' ') + locale.toString(moment.time(), LocaleTimeFormat(locale));
}

bool LocaleTextToDate(const QString& text, double& oleDate, const QLocale& locale) {
  const QString trimmed = text.trimmed();
  const QString dateFormat = LocaleDateFormat(locale);
  const QString timeFormat = LocaleTimeFormat(locale);
  // The fullest form is tried first; a parse must match the whole text, so a date alone fails here
  // and falls through to the next form.
  const QDateTime both = locale.toDateTime(trimmed, dateFormat + QLatin1Char(' ') + timeFormat);
  if (both.isValid()) {
    oleDate = ToOleDate(both);
    return true;
  }
  const QDate date = locale.toDate(trimmed, dateFormat);
  if (date.isValid()) {
    oleDate = ToOleDate(QDateTime(date, QTime(0, 0)));
    return true;
  }
  const QTime time = locale.toTime(trimmed, timeFormat);
  if (time.isValid()) {
    // A time alone belongs to day zero, so 18:00 gives 0.75.
    oleDate = ToOleDate(QDateTime(OleBaseDate(), time));
    return true;
  }
  return false;
}
