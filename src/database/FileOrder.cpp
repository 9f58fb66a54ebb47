/*
 * Lists the ids of the library's files in the order of a sort key or of the id, either whole or in
 * slices. A slice resumes by comparing the pair of key and id with the last file already read, so
 * files with equal keys are told apart by id and no statement stays open between calls. Each
 * reader checks its arguments, prepares its own SQL, binds the resume position if there is one and
 * collects the rows. A reported error gives the same empty result as the end of the list.
 */
#include "database/FileOrder.h"

#include <QString>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "database/SqlEngine.h"

namespace {

// The column of each key and its index, which holds the column and the id.
struct KeyIndex {
  const char* Column;
  const char* Index;
};

// The rows stand in the order of FileSortKey's numbers, because the key is cast straight to a
// position here. A new key needs its row at the matching place.
constexpr KeyIndex kKeyIndexes[kFileSortKeyCount] = {
    {"DateTaken", "Files_DateTaken"}, {"DateAdded", "Files_DateAdded"}, {"Name", "Files_Name"}, {"Size", "Files_Size"}};

QString FileOrderSql(FileSortKey key, bool ascending) {
  const KeyIndex& index = kKeyIndexes[static_cast<int>(key)];
  const QLatin1String direction(ascending ? "ASC" : "DESC");
  // Key and id share one direction, so the index can be walked forwards or backwards without a
  // sort. INDEXED BY makes the statement fail if that index is missing, rather than fall back to a
  // slower plan.
  return QStringLiteral("SELECT ID FROM Files INDEXED BY %1 ORDER BY %2 %3, ID %3")
      .arg(QLatin1String(index.Index), QLatin1String(index.Column), direction);
}

// The rows of a statement that selects ID and DateTaken (limit of them at most).
std::vector<DatedFileId> DatedRows(SqlStatement& list, std::int32_t limit) {
  std::vector<DatedFileId> files;
  // The limit must be positive: a negative one would turn into a huge unsigned size. The callers
  // check this first.
  files.reserve(static_cast<std::size_t>(limit));
  while (list.Step()) files.push_back({list.ColumnInt(0), list.IsNull(1) ? 0 : list.ColumnDouble(1)});
  return files;
}

}  // namespace

std::vector<std::int32_t> ReadFileOrder(SqlDatabase& db, FileSortKey key, bool ascending) {
  std::vector<std::int32_t> ids;
  const int keyNumber = static_cast<int>(key);
  // The range test must come before FileOrderSql, which indexes the table unchecked.
  if (!db.IsOpen() || keyNumber < 0 || keyNumber >= kFileSortKeyCount) return ids;
  try {
    SqlStatement list = db.Prepare(FileOrderSql(key, ascending));
    while (list.Step()) ids.push_back(list.ColumnInt(0));
  } catch (...) {
    ReportError(ConstId::ReportReadFileOrder);
    // Ids read before the error are dropped, so a partial list never passes for a whole one.
    return {};
  }
  return ids;
}

std::vector<DatedFileId> ReadFilesByDateTaken(SqlDatabase& db, bool ascending, const DatedFileId* after,
                                              std::int32_t limit) {
  std::vector<DatedFileId> files;
  if (!db.IsOpen() || limit <= 0) return files;
  try {
    const QLatin1String direction(ascending ? "ASC" : "DESC");
    // The pair is compared as one value. Ascending after date 40000 and id 7, the row (40000, 9)
    // follows but (40000, 7) does not.
    const QString where =
        after == nullptr
            ? QString()
            : QStringLiteral("WHERE (DateTaken, ID) %1 (?1, ?2) ").arg(QLatin1String(ascending ? ">" : "<"));
    SqlStatement list = db.Prepare(QStringLiteral("SELECT ID, DateTaken FROM Files INDEXED BY Files_DateTaken %1"
                                                  "ORDER BY DateTaken %2, ID %2 LIMIT %3")
                                       .arg(where, direction, QString::number(limit)));
    if (after != nullptr) {
      list.BindDouble(1, after->DateTaken);
      list.BindInt(2, after->Id);
    }
    files = DatedRows(list, limit);
  } catch (...) {
    ReportError(ConstId::ReportReadFileOrder);
    return {};
  }
  return files;
}

FileOrderSlice ReadFileOrderSlice(SqlDatabase& db, FileSortKey key, bool ascending, const QVariant& afterKey,
                                  std::int32_t afterId, std::int32_t limit) {
  FileOrderSlice slice;
  const int keyNumber = static_cast<int>(key);
  if (!db.IsOpen() || keyNumber < 0 || keyNumber >= kFileSortKeyCount || limit <= 0) return slice;
  try {
    const KeyIndex& index = kKeyIndexes[keyNumber];
    const QLatin1String direction(ascending ? "ASC" : "DESC");
    // An id of 0 means the start of the list, and afterKey is then ignored.
    const QString where = afterId == 0 ? QString()
                                       : QStringLiteral("WHERE (%1, ID) %2 (?1, ?2) ")
                                             .arg(QLatin1String(index.Column), QLatin1String(ascending ? ">" : "<"));
    SqlStatement list = db.Prepare(
        QStringLiteral("SELECT ID, %1 FROM Files INDEXED BY %2 %3ORDER BY %1 %4, ID %4 LIMIT %5")
            .arg(QLatin1String(index.Column), QLatin1String(index.Index), where, direction, QString::number(limit)));
    if (afterId != 0) {
      // Names are bound as text to compare by characters, the other keys as numbers.
      if (key == FileSortKey::Name) {
        list.BindText(1, afterKey.toString());
      } else {
        list.BindDouble(1, afterKey.toDouble());
      }
      list.BindInt(2, afterId);
    }
    slice.Ids.reserve(static_cast<std::size_t>(limit));
    while (list.Step()) {
      slice.Ids.push_back(list.ColumnInt(0));
      // LastKey is set only by the row that fills the slice. With a limit of 100 and 40 rows left
      // it stays invalid.
      if (static_cast<std::int32_t>(slice.Ids.size()) == limit) slice.LastKey = list.ColumnValue(1);
    }
  } catch (...) {
    ReportError(ConstId::ReportReadFileOrder);
    return {};
  }
  return slice;
}

std::vector<DatedFileId> ReadFileDatesAfter(SqlDatabase& db, std::int32_t afterId, std::int32_t limit) {
  std::vector<DatedFileId> files;
  if (!db.IsOpen() || limit <= 0) return files;
  try {
    // Ids are unique, so the id alone marks the resume position.
    SqlStatement list = db.Prepare(
        QStringLiteral("SELECT ID, DateTaken FROM Files INDEXED BY IX_ID_Dates WHERE ID > ?1 ORDER BY ID LIMIT %1")
            .arg(limit));
    list.BindInt(1, afterId);
    files = DatedRows(list, limit);
  } catch (...) {
    ReportError(ConstId::ReportReadFileOrder);
    return {};
  }
  return files;
}
