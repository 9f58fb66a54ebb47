/*
 * Finds the files that meet a filter by running one index query per criterion that is set and
 * intersecting the id lists. Criteria turns the filter into deferred queries, ReadIds brings each
 * result into ascending order, and ReadMatchingFileIds merges them. The camera list is a separate,
 * plain read.
 */
#include "database/FileFilter.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "database/SqlEngine.h"

namespace {

using IdList = std::vector<std::int32_t>;

// A LIKE pattern that finds the text itself: its wildcards and the escape
// character lose their meaning.
QString ContainsPattern(const QString& text) {
  QString pattern;
  pattern.reserve(text.size() + 2);
  pattern += QLatin1Char('%');
  for (const QChar c : text) {
    // "50%_a" becomes "%50\%\_a%". The backslash must stay the character named by ESCAPE in
    // TextMatches.
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) pattern += QLatin1Char('\\');
    pattern += c;
  }
  pattern += QLatin1Char('%');
  return pattern;
}

IdList ReadIds(SqlStatement& query) {
  IdList ids;
  while (query.Step()) ids.push_back(query.ColumnInt(0));
  // An index delivers ids in the order of its own columns, but set_intersection needs both lists
  // ascending.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Names and folders: one pass over the index of (name, folder), whose
// folders are looked up in the small Paths table.
IdList TextMatches(SqlDatabase& db, const QString& text) {
  // INDEXED BY makes the statement fail if the named index is gone, rather than fall back to
  // another plan. ?1 stands in both conditions and is bound once.
  SqlStatement query =
      db.Prepare(QStringLiteral("SELECT ID FROM Files INDEXED BY IX_Name_PathID WHERE Name LIKE ?1 ESCAPE '\\' "
                                "OR PathID IN (SELECT ID FROM Paths WHERE Folder LIKE ?1 ESCAPE '\\')"));
  query.BindText(1, ContainsPattern(text));
  return ReadIds(query);
}

IdList CameraMatches(SqlDatabase& db, std::int32_t cameraId) {
  SqlStatement query = db.Prepare(QStringLiteral("SELECT ID FROM Files INDEXED BY Files_CameraID WHERE CameraID = ?"));
  query.BindInt(1, cameraId);
  return ReadIds(query);
}

IdList TakenMatches(SqlDatabase& db, const std::optional<double>& from, const std::optional<double>& before) {
  SqlStatement query = db.Prepare(
      QStringLiteral("SELECT ID FROM Files INDEXED BY Files_DateTaken WHERE DateTaken >= ?1 AND DateTaken < ?2"));
  // An unset end becomes a bound beyond real dates, so one statement serves all cases. From 45292
  // before 45323 covers January 2024. Files without a date never match, as a comparison with NULL
  // is not true.
  query.BindDouble(1, from.value_or(-1e300));
  query.BindDouble(2, before.value_or(1e300));
  return ReadIds(query);
}

IdList PositionMatches(SqlDatabase& db) {
  SqlStatement query =
      db.Prepare(QStringLiteral("SELECT ID FROM Files INDEXED BY IX_Latitude_Longitude "
                                "WHERE Latitude IS NOT NULL AND Longitude IS NOT NULL"));
  return ReadIds(query);
}

IdList FormatMatches(SqlDatabase& db, std::int32_t format) {
  SqlStatement query = db.Prepare(QStringLiteral("SELECT ID FROM Files INDEXED BY Files_Format WHERE Format = ?"));
  query.BindInt(1, format);
  return ReadIds(query);
}

// The criteria that are set, each as the reading of its matches.
std::vector<std::function<IdList()>> Criteria(SqlDatabase& db, const FileFilter& filter) {
  // The lambdas hold references to db and filter, so they must run while both are alive. No query
  // starts until its lambda is called.
  std::vector<std::function<IdList()>> criteria;
  if (!filter.Text.isEmpty()) criteria.emplace_back([&] { return TextMatches(db, filter.Text); });
  if (filter.CameraId != 0) criteria.emplace_back([&] { return CameraMatches(db, filter.CameraId); });
  if (filter.TakenFrom || filter.TakenBefore) {
    criteria.emplace_back([&] { return TakenMatches(db, filter.TakenFrom, filter.TakenBefore); });
  }
  if (filter.HasPosition) criteria.emplace_back([&] { return PositionMatches(db); });
  if (filter.Format != 0) criteria.emplace_back([&] { return FormatMatches(db, filter.Format); });
  return criteria;
}

}  // namespace

// Tests the same fields as Criteria; a new criterion has to be added to both.
bool FileFilter::IsEmpty() const {
  return Text.isEmpty() && CameraId == 0 && !TakenFrom && !TakenBefore && !HasPosition && Format == 0;
}

std::optional<std::vector<std::int32_t>> ReadMatchingFileIds(SqlDatabase& db, const FileFilter& filter) {
  if (!db.IsOpen()) return std::nullopt;
  try {
    // Unset means that no criterion has run yet, which differs from an empty result: the first
    // list is taken whole. Then {2, 5, 9} and {5, 7, 9} leave {5, 9}.
    std::optional<IdList> matches;
    for (const std::function<IdList()>& criterion : Criteria(db, filter)) {
      IdList ids = criterion();
      if (matches) {
        IdList both;
        std::set_intersection(matches->begin(), matches->end(), ids.begin(), ids.end(), std::back_inserter(both));
        ids = std::move(both);
      }
      matches = std::move(ids);
      // An intersection can only shrink, so the remaining queries are skipped.
      if (matches->empty()) break;
    }
    return matches ? std::move(*matches) : IdList();
  } catch (...) {
    ReportError(ConstId::ReportReadMatchingFileIds);
    return std::nullopt;
  }
}

std::vector<CameraEntry> ReadCameraList(SqlDatabase& db) {
  std::vector<CameraEntry> cameras;
  if (!db.IsOpen()) return cameras;
  try {
    // The ID comes last to give cameras of equal make and model a fixed order.
    SqlStatement list = db.Prepare(
        QStringLiteral("SELECT ID, Make, Model FROM Cameras ORDER BY Make COLLATE NOCASE, Model COLLATE NOCASE, ID"));
    while (list.Step()) cameras.push_back({list.ColumnInt(0), list.ColumnText(1), list.ColumnText(2)});
  } catch (...) {
    ReportError(ConstId::ReportReadCameraList);
    // Rows read before the error are dropped, so a partial list is not returned.
    return {};
  }
  return cameras;
}
