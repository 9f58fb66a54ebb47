/*
 * Turns values into text for display: byte counts with a unit, format codes as names, and table
 * texts with their placeholders filled in. Units come from the text table, so they follow the
 * loaded language, while digits follow the system locale.
 */
#include <iterator>
#include <optional>

#include <QLocale>

#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

constexpr double kKibi = 1024.0;
constexpr double kMebi = 1048576.0;
constexpr double kGibi = 1073741824.0;

// Text is tried in the system locale first, then in the C locale: under a French locale "1,5"
// passes the first and "1.5" the second. Text that both accept is read the system's way.
std::optional<double> NumericValue(const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    return std::nullopt;
  }
  bool ok = false;
  double number = 0;
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString().trimmed();
    number = QLocale::system().toDouble(text, &ok);
    if (!ok) {
      number = QLocale::c().toDouble(text, &ok);
    }
  } else {
    number = value.toDouble(&ok);
  }
  return ok ? std::optional<double>(number) : std::nullopt;
}

QString WithUnit(const QString& number, int unitText) { return number + QLatin1Char(' ') + GetText(unitText); }

}  // namespace

QString FormatByteSize(const QVariant& value) {
  const std::optional<double> bytes = NumericValue(value);
  if (!bytes) {
    return QStringLiteral("N/A");
  }
  QLocale locale = QLocale::system();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The largest unit is tested first, since a bigger count also passes the smaller tests. 1536
  // shows as 1.5 in kilobytes, 1572864 as 1.50 in megabytes.
  if (*bytes >= kGibi) {
    return WithUnit(locale.toString(*bytes / kGibi, 'f', 2), TextId::GigabytesUnit);
  }
  if (*bytes >= kMebi) {
    return WithUnit(locale.toString(*bytes / kMebi, 'f', 2), TextId::MegabytesUnit);
  }
  if (*bytes >= kKibi) {
    return WithUnit(locale.toString(*bytes / kKibi, 'f', 1), TextId::KilobytesUnit);
  }
  return WithUnit(locale.toString(*bytes, 'g', QLocale::FloatingPointShortest), TextId::BytesUnit);
}

QString FormatName(int formatCode) {
  // The position is the format code minus 1, so a new name belongs at the end.
  static const char* const kNames[] = {"JPEG", "PNG", "GIF", "BMP", "TIFF", "HEIF", "AVIF", "WebP", "RAW"};
  if (formatCode < 1 || formatCode > static_cast<int>(std::size(kNames))) {
    return QStringLiteral("Unknown");
  }
  return QString::fromLatin1(kNames[formatCode - 1]);
}

QString ExpandText(const QString& text, const QStringList& values) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char('n')) {
      result += QLatin1Char('\n');
      ++i;
      continue;
    }
    const qsizetype close = text[i] == QLatin1Char('[') ? text.indexOf(QLatin1Char(']'), i) : -1;
    bool isNumber = false;
    // "[]" has nothing between its brackets and is no placeholder. For "[1] of [0]" with the
    // values "9" and "3" the result is "3 of 9".
    const int index = close > i + 1 ? text.mid(i + 1, close - i - 1).toInt(&isNumber, 10) : -1;
    if (isNumber && index >= 0 && index < values.size()) {
      result += values[index];
      i = close;
      continue;
    }
    // An unusable "[" is copied alone and the scan goes on behind it, so in "[a[0]" the inner
    // "[0]" is still filled in.
    result += text[i];
  }
  return result;
}
