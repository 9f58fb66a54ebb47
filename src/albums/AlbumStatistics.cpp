/*
 * Reads the files of one album in a single pass, counting them and keeping the earliest and latest
 * date taken, then turns the result into a message with dates in the user's locale.
 */
#include "albums/AlbumStatistics.h"

#include <algorithm>
#include <memory>

#include <QLocale>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "shared/OleDate.h"

namespace {

QString DateText(double oleDate) { return QLocale().toString(FromOleDate(oleDate).date(), QLocale::ShortFormat); }

}  // namespace

std::optional<AlbumStatistics> ReadAlbumStatistics(SqlDatabase& db, std::int32_t albumId) {
  if (albumId <= 0) return std::nullopt;
  const std::unique_ptr<SqlStatement> files = OpenFileIdList(db, QStringLiteral("dateTaken"), albumId);
  if (!files) return std::nullopt;
  AlbumStatistics statistics;
  for (; files->HasRow(); files->Step()) {
    ++statistics.Files;
    // A file without a date still counts in Files but takes no part in the date range.
    const double taken = files->IsNull(1) ? 0 : files->ColumnDouble(1);
    if (taken <= 0) continue;
    // 0 means no date so far, so the first date is taken as it is; std::min with 0 would keep 0
    // for good. Dates 0, 45000 and 44000 give 44000 to 45000.
    statistics.FirstTaken = statistics.FirstTaken > 0 ? std::min(statistics.FirstTaken, taken) : taken;
    statistics.LastTaken = std::max(statistics.LastTaken, taken);
  }
  return statistics;
}

QString AlbumStatisticsText(const QString& albumName, const AlbumStatistics& statistics) {
  const QString files = QString::number(statistics.Files);
  if (statistics.FirstTaken <= 0) {
    return ExpandText(GetText(TextId::AlbumStatisticsUndated), {albumName, files});
  }
  return ExpandText(GetText(TextId::AlbumStatistics),
                    {albumName, files, DateText(statistics.FirstTaken), DateText(statistics.LastTaken)});
}
