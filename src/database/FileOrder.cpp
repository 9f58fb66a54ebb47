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

constexpr KeyIndex kKeyIndexes[kFileSortKeyCount] = {
    {"DateTaken", "Files_DateTaken"}, {"DateAdded", "Files_DateAdded"}, {"Name", "Files_Name"}, {"Size", "Files_Size"}};

QString FileOrderSql(FileSortKey key, bool ascending) {
  const KeyIndex& index = kKeyIndexes[static_cast<int>(key)];
  const QLatin1String direction(ascending ? "ASC" : "DESC");
  return QStringLiteral("SELECT ID FROM Files INDEXED BY %1 ORDER BY %2 %3, ID %3")
      .arg(QLatin1String(index.Index), QLatin1String(index.Column), direction);
}

}  // namespace

std::vector<std::int32_t> ReadFileOrder(SqlDatabase& db, FileSortKey key, bool ascending) {
  std::vector<std::int32_t> ids;
  const int keyNumber = static_cast<int>(key);
  if (!db.IsOpen() || keyNumber < 0 || keyNumber >= kFileSortKeyCount) return ids;
  try {
    SqlStatement list = db.Prepare(FileOrderSql(key, ascending));
    while (list.Step()) ids.push_back(list.ColumnInt(0));
  } catch (...) {
    ReportError(ConstId::ReportReadFileOrder);
    return {};
  }
  return ids;
}
