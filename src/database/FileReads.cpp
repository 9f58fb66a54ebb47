/*
 * Reads Files in two ways: as a light list of ids with one date each, or as one complete row.
 * OpenFileIdList hands its caller a live statement to step through, while GetFileRow copies a
 * joined row into a clsRowFile. Both return null without a report when the library is not open,
 * and after a report when an exception occurs.
 */
#include <memory>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"
#include "shared/Exceptions.h"

namespace {

// Keeps a missing value apart from a real 0, such as a latitude on the equator.
std::optional<double> NullableDouble(const SqlStatement& row, int column) {
  if (row.IsNull(column)) {
    return std::nullopt;
  }
  return row.ColumnDouble(column);
}

// The statement of OpenFileIdList: only fixed text and the album's number.
QString FileIdListSql(const QString& sortField, std::int32_t albumId) {
  if (albumId > 0) {
    // The members in AlbumFiles' order, each date read from IX_ID_Dates, never
    // from the file's row with its thumbnail.
    return QStringLiteral("SELECT Files.ID, Files.") + sortField +
           QStringLiteral(
               " FROM AlbumFiles CROSS JOIN Files INDEXED BY IX_ID_Dates ON Files.ID = AlbumFiles.FileID "
               "WHERE AlbumFiles.AlbumID = ") +
           QString::number(albumId);
  }
  // For "dateTaken" and album 0 the text is "SELECT ID, dateTaken FROM Files".
  return QStringLiteral("SELECT ID, ") + sortField + QStringLiteral(" FROM Files");
}

}  // namespace

std::unique_ptr<SqlStatement> OpenFileIdList(SqlDatabase& library, const QString& sortField, std::int32_t albumId) {
  if (!library.IsOpen()) {
    return nullptr;
  }
  try {
    // Only the two known field names ever reach the statement text.
    if (sortField != QLatin1String("dateAdded") && sortField != QLatin1String("dateTaken")) {
      RaiseException(GetConst(ConstId::BadFileListSortField));
    }
    auto list = std::make_unique<SqlStatement>(library.Prepare(FileIdListSql(sortField, albumId)));
    // The first step is taken here so that HasRow already answers for the caller. An empty album
    // gives a statement without a row, not null.
    list->Step();
    return list;
  } catch (...) {
    ReportError(ConstId::ReportOpenFileIdList);
    return nullptr;
  }
}

std::shared_ptr<clsRowFile> GetFileRow(SqlDatabase& library, std::int32_t fileId) {
  if (!library.IsOpen()) {
    return nullptr;
  }
  try {
    // The inner join drops a file whose folder row is missing, which then reads as not found; the
    // left join keeps files that have no camera.
    SqlStatement row = library.PrepareCached(
        QStringLiteral("SELECT Files.Name, Paths.Folder, Files.Thumb, Files.Width, Files.Height, Files.Orientation, "
                       "Files.Size, Files.Format, Files.DateTaken, Files.DateAdded, Cameras.Make, Cameras.Model, "
                       "Files.Latitude, Files.Longitude, Files.Altitude "
                       "FROM (Files INNER JOIN Paths ON Files.PathID = Paths.ID) "
                       "LEFT JOIN Cameras ON Files.CameraID = Cameras.ID WHERE Files.ID = ?"));
    row.BindInt(1, fileId);
    if (!row.Step()) {
      // An unknown id is an ordinary answer, so nothing is reported.
      return nullptr;
    }
    auto file = std::make_shared<clsRowFile>();
    file->ID = fileId;
    file->Name = row.ColumnText(0);
    file->Path = row.ColumnText(1);
    file->SetThumb(row.ColumnBlob(2));
    // Width and Height are 16-bit in FileRecord too, so values stored by AddFileRecord fit the
    // cast.
    file->Width = static_cast<std::int16_t>(row.ColumnInt(3));
    file->Height = static_cast<std::int16_t>(row.ColumnInt(4));
    file->Orientation = row.ColumnInt(5);
    file->Size = row.ColumnInt(6);
    file->Format = row.ColumnInt(7);
    file->DateTaken = row.ColumnDouble(8);
    file->DateAdded = row.ColumnDouble(9);
    file->Make = row.ColumnText(10);  // a file without camera reads Null as empty text
    file->Model = row.ColumnText(11);
    file->Latitude = NullableDouble(row, 12);
    file->Longitude = NullableDouble(row, 13);
    file->Altitude = NullableDouble(row, 14);
    return file;
  } catch (...) {
    ReportError(ConstId::ReportGetFileRow);
    return nullptr;
  }
}
