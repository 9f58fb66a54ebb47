/*
 * Writes, counts and deletes the rows of Files and looks up the Paths and Cameras rows they refer
 * to. AddFileRecord first turns folder and camera into ids, adding rows where needed, and then
 * inserts the file with those ids. FileRecordExists uses the same folder lookup without adding.
 * Apart from the number conversion, the public routines catch exceptions, report them and return 0
 * or false, so a caller cannot tell a failed count from an empty library.
 */
#include "database/FileRecords.h"

#include <cmath>

#include <QLocale>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "database/FileLookup.h"
#include "database/SqlEngine.h"
#include "shared/PathParts.h"

namespace {

void BindNullableDouble(SqlStatement& statement, int index, const QVariant& value) {
  if (const std::optional<double> number = ToNullableDouble(value)) {
    statement.BindDouble(index, *number);
  } else {
    statement.BindNull(index);
  }
}

}  // namespace

// Only number types and text are converted; other types, such as a bool or an invalid QVariant,
// leave ok false and give Null. The text " 48.25 " is trimmed and gives 48.25, while an empty text
// gives Null.
std::optional<double> ToNullableDouble(const QVariant& value) {
  bool ok = false;
  double number = 0;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
      number = value.toDouble(&ok);
      break;
    case QMetaType::QString:
      number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
      break;
    default:
      break;
  }
  // Text such as "inf" or "nan" converts with ok true, so the finite test is needed as well.
  if (!ok || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

std::int32_t GetPathId(SqlDatabase& library, const QString& folder, bool addIfMissing) {
  try {
    SqlStatement seek = library.PrepareCached(QStringLiteral("SELECT ID FROM Paths WHERE Folder = ?"));
    seek.BindText(1, folder);
    if (seek.Step()) {
      return seek.ColumnInt(0);
    }
    if (!addIfMissing) {
      return 0;
    }
    SqlStatement insert = library.PrepareCached(QStringLiteral("INSERT INTO Paths (Folder) VALUES (?)"));
    insert.BindText(1, folder);
    insert.Step();
    // Read straight after the insert, because a later insert on this connection would change the
    // id.
    return static_cast<std::int32_t>(library.LastInsertId());
  } catch (...) {
    ReportError(ConstId::ReportGetPathId);
    return 0;
  }
}

std::int32_t GetCameraId(SqlDatabase& library, const QString& make, const QString& model, bool addIfMissing) {
  // With both names empty no Cameras row is sought or added. If only one is empty, the pair is
  // looked up like any other.
  if (make.isEmpty() && model.isEmpty()) {
    return 0;
  }
  try {
    // With "Acme" and "X1" stored, "ACME" and "x1" find the same row, and the spelling added first
    // stays.
    SqlStatement seek = library.PrepareCached(QStringLiteral(
        "SELECT ID FROM Cameras WHERE Make = ? COLLATE NOCASE_UNICODE AND Model = ? COLLATE NOCASE_UNICODE"));
    seek.BindText(1, make);
    seek.BindText(2, model);
    if (seek.Step()) {
      return seek.ColumnInt(0);
    }
    if (!addIfMissing) {
      return 0;
    }
    SqlStatement insert = library.PrepareCached(QStringLiteral("INSERT INTO Cameras (Make, Model) VALUES (?, ?)"));
    insert.BindText(1, make);
    insert.BindText(2, model);
    insert.Step();
    return static_cast<std::int32_t>(library.LastInsertId());
  } catch (...) {
    ReportError(ConstId::ReportGetCameraId);
    return 0;
  }
}

bool FileRecordExists(SqlDatabase& library, const QString& path) {
  try {
    // An unknown folder gives id 0, for which FileStoredIn answers false without a query.
    return FileStoredIn(library, FileNamePart(path), GetPathId(library, FolderPart(path, true), false));
  } catch (...) {
    ReportError(ConstId::ReportFileRecordExists);
    return false;
  }
}

std::int32_t AddFileRecord(SqlDatabase& library, const FileRecord& record) {
  try {
    // No transaction is opened here: if the insert into Files fails, this routine does not take
    // back a folder or camera row it has just added.
    const std::int32_t pathId = GetPathId(library, record.Folder, true);
    const std::int32_t cameraId = GetCameraId(library, record.Make, record.Model, true);
    SqlStatement insert = library.PrepareCached(
        QStringLiteral("INSERT INTO Files (Name, PathID, Thumb, DateTaken, Width, Height, Size, Orientation, Format, "
                       "CameraID, Latitude, Longitude, Altitude) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Parameter numbers start at 1 and follow the column list above, so a new column means
    // renumbering those after it. DateAdded is not in the list and is left to the table.
    insert.BindText(1, record.Name);
    insert.BindInt(2, pathId);
    insert.BindBlob(3, record.Thumbnail);
    insert.BindDouble(4, record.DateTaken);
    insert.BindInt(5, record.Width);
    insert.BindInt(6, record.Height);
    insert.BindInt(7, record.Size);
    insert.BindInt(8, record.Orientation);
    insert.BindInt(9, record.Format);
    // Id 0 means no camera and is stored as Null, so the row does not refer to a camera that does
    // not exist.
    if (cameraId > 0) {
      insert.BindInt(10, cameraId);
    } else {
      insert.BindNull(10);
    }
    BindNullableDouble(insert, 11, record.Latitude);
    BindNullableDouble(insert, 12, record.Longitude);
    BindNullableDouble(insert, 13, record.Altitude);
    insert.Step();
    return static_cast<std::int32_t>(library.LastInsertId());
  } catch (...) {
    ReportError(ConstId::ReportAddFileRecord);
    return 0;
  }
}

std::int32_t CountFiles(SqlDatabase& library) {
  try {
    SqlStatement count = library.PrepareCached(QStringLiteral("SELECT Count(*) AS TotalCount FROM Files"));
    // Count(*) yields one row even for an empty table, so the result of Step needs no test.
    count.Step();
    return count.ColumnInt(0);
  } catch (...) {
    ReportError(ConstId::ReportCountFiles);
    return 0;
  }
}

// True means the statement ran; an id that is not in Files deletes nothing and also gives true.
bool DeleteFileRecord(SqlDatabase& library, std::int32_t fileId) {
  try {
    // Rel_Files_AlbumFiles removes the file from every album.
    library.Execute(QStringLiteral("DELETE FROM Files WHERE ID = ") + QString::number(fileId));
    return true;
  } catch (...) {
    ReportError(ConstId::ReportDeleteFileRecord);
    return false;
  }
}
