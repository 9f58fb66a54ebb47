/*
 * Turns plain counts and sizes into status panel texts, with wording taken from the text tables
 * and no state kept between calls.
 */
#include "mainwindow/StatusTexts.h"

#include <QLocale>

#include "core/TextIds.h"
#include "core/TextTables.h"

QString MemoryPanelText(const QString& workingSetText) {
  bool numeric = false;
  const qlonglong bytes = workingSetText.trimmed().toLongLong(&numeric);
  if (!numeric || bytes <= 0) return GetText(TextId::MemoryUsageNotAvailable);
  // "#,##0": thousands always grouped, with the separator of the user's locale.
  QLocale locale;
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  // Integer division drops the remainder: 1536 bytes give 1, and 52428800 give 51200, shown with a
  // group separator.
  return locale.toString(bytes / 1024) + QLatin1Char(' ') + GetText(TextId::MemoryKilobytesUnit);
}

QString TotalImagesText(int total) {
  // Zero takes the singular text here, unlike in FailedCountText, where zero takes the plural.
  return QString::number(total) + QLatin1Char(' ') + GetText(total < 2 ? TextId::Image : TextId::Images);
}

QString ShownImagesText(int shown, int total) {
  if (shown == total) return TotalImagesText(total);
  return ExpandText(GetText(TextId::ShownOfTotalImages), {QString::number(shown), QString::number(total)});
}

QString FailedCountText(int failed) {
  return QString::number(failed) + QLatin1Char(' ') + GetText(failed == 1 ? TextId::FailedFile : TextId::FailedFiles);
}
