/*
 * Turns the figures of one picture into key|value text and stores it as a new file. WriteInfoFile
 * has BuildInfoText assemble the whole text in memory, then WriteTextFile encodes it and hands it
 * to WriteNewPrivateFile. That call fails when something already exists at the path, so the caller
 * clears the path first.
 */
#include "helper/InfoFile.h"

#include "helper/HelperState.h"
#include "helper/OutputFile.h"
#include "shared/Exceptions.h"
#include "shared/LocaleDates.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString Line(const char* key, const QString& value) { return QLatin1String(key) + QLatin1Char('|') + value + kLineEnd; }

}  // namespace

// "|" and line breaks structure the file, so free text must lose them: "A|B\r\nC" becomes "A BC".
QString CleanInfoValue(const QString& value) {
  QString cleaned = value;
  cleaned.replace(QLatin1Char('|'), QLatin1Char(' '));
  cleaned.remove(QLatin1Char('\r'));
  cleaned.remove(QLatin1Char('\n'));
  return cleaned;
}

QString FormatInfoNumber(double value, int decimals) {
  // QString::number ignores the regional settings: the separator is always ".".
  return QString::number(value, 'f', decimals);
}

QString BuildInfoText(std::int32_t width, std::int32_t height, std::int64_t size, double dateTaken,
                      const ImageInfo& info) {
  // A real latitude of 0 is written as "0.000000", which keeps it distinct from the empty value of
  // a missing position.
  const bool position = info.HasPosition;
  return Line("width", QString::number(width)) + Line("height", QString::number(height)) +
         Line("size", QString::number(size)) + Line("taken", DateToLocaleText(dateTaken)) +
         Line("make", CleanInfoValue(info.Make)) + Line("model", CleanInfoValue(info.Model)) +
         Line("lat", position ? FormatInfoNumber(info.Latitude, 6) : QString()) +
         Line("lon", position ? FormatInfoNumber(info.Longitude, 6) : QString()) +
         Line("alt", position ? FormatInfoNumber(info.Altitude, 1) : QString());
}

bool WriteInfoFile(const QString& path, std::int32_t width, std::int32_t height, std::int64_t size, double dateTaken,
                   const ImageInfo& info) {
  try {
    // Raising here sends a failed write through the same catch block as an exception from building
    // the text.
    if (!WriteTextFile(path, BuildInfoText(width, height, size, dateTaken, info))) {
      RaiseException(QStringLiteral("Cannot save to text file."));
    }
    return true;
  } catch (...) {
    DebugReportError(QStringLiteral("WriteInfoFile"));
    return false;
  }
}

bool WriteTextFile(const QString& path, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // The count is compared in UTF-8 bytes, not characters: "é" is one character but two bytes.
  return WriteNewPrivateFile(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}
