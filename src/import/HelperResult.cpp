/*
 * Turns the two files a finished Helper run left behind into a library record and settles the
 * queue row they belong to. ReadHelperOutput checks and parses everything up front, raising on the
 * first bad piece, so that nothing is stored from a half-read result. The row then ends in one of
 * three ways: deleted, failed, or back to waiting, and the temporary files go in each case. Queue
 * count refreshes pass through a counter and a flag shared by this file's functions, which lets a
 * QueueCountsDeferral merge many refreshes into one.
 */
#include "import/HelperResult.h"

#include <limits>
#include <memory>
#include <utility>

#include <QFile>
#include <QVariant>

#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "core/colDynArray.h"
#include "database/FileRecords.h"
#include "database/QueueRecords.h"
#include "import/clsThread.h"
#include "mainwindow/StatusBar.h"
#include "shared/AddedFormats.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"
#include "shared/LocaleDates.h"
#include "shared/PathParts.h"

namespace {

// 32767, the most the std::int16_t returned by ReadSide can hold.
constexpr std::int32_t kLargestSide = std::numeric_limits<std::int16_t>::max();

// Helper writes a 150 x 150 JPEG and nine short lines: anything much larger
// did not come from it and is not read whole.
constexpr qint64 kThumbnailFileLimit = 1 << 20;
// 1 << 20 is 1,048,576 bytes for the thumbnail; 64 << 10 is 65,536 bytes for the text.
constexpr qint64 kInfoFileLimit = 64 << 10;

// Callers rely on this not returning: ReadHelperOutput dereferences its optional format right
// after the check. Messages end with the image's path, as in "Not a number: width: /pics/a.jpg".
[[noreturn]] void Fail(const QString& why, const clsThread& entry) {
  RaiseException(why + QStringLiteral(": ") + entry.File);
}

std::int32_t ReadInt32(const colDynArray& info, const char* key, const clsThread& entry) {
  bool ok = false;
  const std::int32_t value = info.Item(QLatin1String(key)).trimmed().toInt(&ok);
  if (!ok) {
    Fail(QStringLiteral("Not a number: ") + QLatin1String(key), entry);
  }
  return value;
}

// The range is checked before the narrowing cast, which would otherwise turn 40000 into a negative
// side. Zero passes.
std::int16_t ReadSide(const colDynArray& info, const char* key, const clsThread& entry) {
  const std::int32_t value = ReadInt32(info, key, entry);
  if (value < 0 || value > kLargestSide) {
    Fail(QStringLiteral("Out of range: ") + QLatin1String(key), entry);
  }
  return static_cast<std::int16_t>(value);
}

// Unlike the sizes, a coordinate is optional: blank or non-numeric text gives an invalid QVariant
// instead of raising, so an image without a position is still stored.
QVariant NullableCoordinate(const colDynArray& info, const char* key) {
  const std::optional<double> value = ParseCoordinate(info.Item(QLatin1String(key)));
  return value ? QVariant(*value) : QVariant();
}

// The library row the two files describe; raises when anything is missing.
FileRecord ReadHelperOutput(const clsThread& entry) {
  if (!FileExists(entry.OutputFile) || !FileExists(entry.OutputFile2)) {
    Fail(QStringLiteral("Helper output missing"), entry);
  }
  FileRecord record;
  record.Thumbnail = ReadFileBytes(entry.OutputFile, kThumbnailFileLimit);
  if (IsArrayEmpty(record.Thumbnail)) {
    Fail(QStringLiteral("No thumbnail"), entry);
  }
  const std::unique_ptr<colDynArray> info =
      ParseKeyedLines(QString::fromUtf8(ReadFileBytes(entry.OutputFile2, kInfoFileLimit)), QStringLiteral("|"));
  if (!info || info->Count() == 0) {
    Fail(QStringLiteral("No image information"), entry);
  }
  if (!LocaleTextToDate(info->Item(QStringLiteral("taken")), record.DateTaken)) {
    Fail(QStringLiteral("Not a date"), entry);
  }
  record.Width = ReadSide(*info, "width", entry);
  record.Height = ReadSide(*info, "height", entry);
  record.Size = ReadInt32(*info, "size", entry);
  // Taken from the image's own path, not from HelperImage, which may be a link with a made-up
  // extension.
  const std::optional<std::int32_t> format = FormatCodeOf(entry.File);
  if (!format) {
    Fail(QStringLiteral("Not an image format"), entry);
  }
  record.Format = *format;
  record.Orientation = OrientationCodeOf(record.Width, record.Height);
  record.Make = info->Item(QStringLiteral("make")).trimmed();
  record.Model = info->Item(QStringLiteral("model")).trimmed();
  record.Latitude = NullableCoordinate(*info, "lat");
  record.Longitude = NullableCoordinate(*info, "lon");
  record.Altitude = NullableCoordinate(*info, "alt");
  record.Name = FileNamePart(entry.File);
  record.Folder = FolderPart(entry.File, true);
  return record;
}

int g_countDeferrals = 0;
bool g_countsStale = false;

// Used in place of a direct refresh after a row changes: while a QueueCountsDeferral lives it only
// notes that the counts are out of date, and the last one's destructor does the work.
void RefreshQueueCountsAfterResult(OpenLibrary& library) {
  if (g_countDeferrals > 0) {
    g_countsStale = true;
    return;
  }
  RefreshQueueCounts(library);
}

// HelperImage is still empty when the launch failed before setting it, and equals File when no
// link was needed.
void DeleteTemporaryFiles(const clsThread& entry) {
  DeleteFileIfExists(entry.OutputFile);
  DeleteFileIfExists(entry.OutputFile2);
  // The link itself, never the image it leads to.
  if (!entry.HelperImage.isEmpty() && entry.HelperImage != entry.File) {
    QFile::remove(entry.HelperImage);
  }
}

// Ends the entry's queue row with this status (while the library is connected)
// and deletes its temporary files.
void SettleHelperResult(OpenLibrary& library, const clsThread& entry, int status) {
  // The scheduler also comes here after the library was disconnected; the row is then left as it
  // is and only the files are deleted.
  if (library.IsConnected()) {
    QueueSetStatus(*library.Database(), entry.QueueId, status);
    RefreshQueueCountsAfterResult(library);
  }
  DeleteTemporaryFiles(entry);
}

}  // namespace

// The library must be connected, since its database is used unchecked once the files are read; the
// scheduler tests this before calling.
bool ImportHelperResult(OpenLibrary& library, const clsThread& entry) {
  FileRecord record;
  try {
    record = ReadHelperOutput(entry);
  } catch (...) {
    // Whatever was raised, only this one row fails; the exception doesn't reach the scheduler's
    // loop over the other entries.
    FailHelperResult(library, entry);
    return false;
  }
  SqlDatabase& database = *library.Database();
  // A return of 0 means that no record was added, which is also the case for a file the library
  // already holds. The second test tells the two apart: a duplicate goes on to have its queue row
  // deleted, a refusal doesn't.
  if (AddFileRecord(database, record) == 0 && !FileRecordExists(database, entry.File)) {
    // A sound result the library could not take now (locked by another
    // program, or its disk full): the image waits for a later tick.
    SettleHelperResult(library, entry, kQueueWaiting);
    return false;
  }
  QueueDelete(database, entry.QueueId);
  RefreshQueueCountsAfterResult(library);
  DeleteTemporaryFiles(entry);
  return true;
}

void FailHelperResult(OpenLibrary& library, const clsThread& entry) {
  SettleHelperResult(library, entry, kQueueFailed);
}

// A counter rather than a flag, so that deferrals can nest: with two alive, the first to end
// brings it from 2 to 1 and refreshes nothing.
QueueCountsDeferral::QueueCountsDeferral(OpenLibrary& library) : library_(library) { ++g_countDeferrals; }

QueueCountsDeferral::~QueueCountsDeferral() {
  // The order of the tests matters: the stale flag is cleared only by the last deferral, and it is
  // cleared even when the library has been disconnected, so no old request carries over to a later
  // deferral.
  if (--g_countDeferrals == 0 && std::exchange(g_countsStale, false) && library_.IsConnected()) {
    RefreshQueueCounts(library_);
  }
}

std::optional<std::int32_t> FormatCodeOf(const QString& path) {
  const QString extension = ExtensionPart(path).toLower();
  if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return kFormatJpeg;
  if (extension == QLatin1String("png")) return kFormatPng;
  if (extension == QLatin1String("gif")) return kFormatGif;
  if (extension == QLatin1String("bmp")) return kFormatBmp;
  if (extension == QLatin1String("tif") || extension == QLatin1String("tiff")) return kFormatTiff;
  // Extensions not matched above are left to AddedFormatOf, which is given the whole path; None
  // falls out of the switch to the empty result.
  switch (AddedFormatOf(path)) {
    case AddedFormat::Heif:
      return kFormatHeif;
    case AddedFormat::Avif:
      return kFormatAvif;
    case AddedFormat::Webp:
      return kFormatWebp;
    case AddedFormat::Raw:
      return kFormatRaw;
    case AddedFormat::None:
      break;
  }
  return std::nullopt;
}

std::int32_t OrientationCodeOf(std::int32_t width, std::int32_t height) {
  if (width > height) return kOrientationLandscape;
  if (width < height) return kOrientationPortrait;
  return kOrientationSquare;
}

// Both separators are turned into the locale's own before parsing, so "12.5" becomes "12,5" where
// the comma is the decimal point, and "12,5" becomes "12.5" where the dot is. A comma therefore
// never groups thousands: "1,234" reads as 1.234 in a dot locale.
std::optional<double> ParseCoordinate(const QString& text, const QLocale& locale) {
  QString number = text.trimmed();
  if (number.isEmpty()) {
    return std::nullopt;
  }
  const QString separator = locale.decimalPoint();
  if (separator == QLatin1String(",")) {
    number.replace(QLatin1Char('.'), QLatin1Char(','));
  } else {
    number.replace(QLatin1Char(','), separator);
  }
  bool ok = false;
  const double value = locale.toDouble(number, &ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

bool IsArrayEmpty(const QByteArray& bytes) { return bytes.isEmpty(); }
