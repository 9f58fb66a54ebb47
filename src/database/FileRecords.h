#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QVariant>

class SqlDatabase;

class SqlStatement;
class clsRowFile;

// Format codes of Files.Format (display names through FormatName).
inline constexpr std::int32_t kFormatUnknown = 0;
inline constexpr std::int32_t kFormatJpeg = 1;
inline constexpr std::int32_t kFormatPng = 2;
inline constexpr std::int32_t kFormatGif = 3;
inline constexpr std::int32_t kFormatBmp = 4;
inline constexpr std::int32_t kFormatTiff = 5;
// Formats added later; a library holding them stays readable by older builds,
// which show their files under an unknown format.
inline constexpr std::int32_t kFormatHeif = 6;
inline constexpr std::int32_t kFormatAvif = 7;
inline constexpr std::int32_t kFormatWebp = 8;
inline constexpr std::int32_t kFormatRaw = 9;

// Orientation codes of Files.Orientation.
inline constexpr std::int32_t kOrientationPortrait = 1;
inline constexpr std::int32_t kOrientationLandscape = 2;
inline constexpr std::int32_t kOrientationSquare = 3;

// What the processing scheduler stores for one image.
struct FileRecord {
  QString Name;
  QString Folder;  // ends in "/"
  QByteArray Thumbnail;
  double DateTaken = 0;  // OLE automation date
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  std::int32_t Orientation = 0;
  std::int32_t Size = 0;
  std::int32_t Format = kFormatUnknown;
  QString Make;
  QString Model;
  QVariant Latitude;  // any value; see ToNullableDouble
  QVariant Longitude;
  QVariant Altitude;
};

// Null for an empty, Null or non-numeric value (and for infinities and NaN);
// otherwise the value as a double. Text is read with a "." decimal point.
std::optional<double> ToNullableDouble(const QVariant& value);

// Id of the Paths row of the folder (compared exactly, letter case included),
// added when missing and asked to. 0 when not found and not added, or on error.
std::int32_t GetPathId(SqlDatabase& db, const QString& folder, bool addIfMissing);

// Id of the Cameras row of make and model (compared without regard to letter
// case), added when missing and asked to. 0 when both are empty, when not
// found and not added, or on error.
std::int32_t GetCameraId(SqlDatabase& db, const QString& make, const QString& model, bool addIfMissing);

// Whether the library holds the file of this full path. Never adds a folder.
bool FileRecordExists(SqlDatabase& db, const QString& path);

// Stores one processed image with its folder and camera; the new Files.ID, or
// 0 on failure (a file stored already under this name and folder included).
std::int32_t AddFileRecord(SqlDatabase& db, const FileRecord& record);

// The ids and the sort field ("dateAdded" or "dateTaken", exactly) of every
// file of the album, or of the whole library for an album id of 0 or less, in
// no particular order. The statement is read-only and positioned on its first
// row: read ColumnInt(0) (ID) and ColumnDouble(1) while HasRow(), then Step().
// Null when not connected or on error.
std::unique_ptr<SqlStatement> OpenFileIdList(SqlDatabase& db, const QString& sortField, std::int32_t albumId);

// One file with all its details, or null when there is no such file, when not
// connected or on error.
std::shared_ptr<clsRowFile> GetFileRow(SqlDatabase& db, std::int32_t fileId);

// Number of files in the library; 0 on error.
std::int32_t CountFiles(SqlDatabase& db);

// Deletes the file's row and its album memberships; its folder and camera rows
// and the image on disk stay.
bool DeleteFileRecord(SqlDatabase& db, std::int32_t fileId);
