#include "database/FileMonths.h"

#include <cmath>
#include <map>

#include <QDate>
#include <QString>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "database/SqlEngine.h"
#include "shared/OleDate.h"

namespace {

// Counts dates into months. Dates mostly come in time order, so the month of
// the last date is kept and a date of the same month costs two comparisons.
class MonthTally {
 public:
  void Add(double date) {
    if (date <= 0) {
      ++undated_;
      return;
    }
    if (!(date >= start_ && date < end_)) StartMonthOf(date);
    ++*current_;
  }

  std::vector<MonthCount> Result() const {
    std::vector<MonthCount> months;
    if (undated_ > 0) months.push_back({0, 0, undated_});
    for (const auto& [key, files] : counts_) months.push_back({key / 12, key % 12 + 1, files});
    return months;
  }

 private:
  void StartMonthOf(double date) {
    // The whole part of a date after the zero date counts its days.
    const QDate day = OleBaseDate().addDays(static_cast<qint64>(std::trunc(date)));
    start_ = MonthStartOleDate(day.year(), day.month());
    end_ = MonthStartOleDate(day.year(), day.month() + 1);
    current_ = &counts_[day.year() * 12 + day.month() - 1];
  }

  std::int32_t undated_ = 0;
  std::map<int, std::int32_t> counts_;
  double start_ = 0;
  double end_ = 0;
  std::int32_t* current_ = nullptr;
};

QString DatesSql(std::int32_t albumId) {
  if (albumId > 0) {
    return QStringLiteral(
        "SELECT Files.DateTaken FROM AlbumFiles CROSS JOIN Files INDEXED BY IX_ID_Dates "
        "ON Files.ID = AlbumFiles.FileID WHERE AlbumFiles.AlbumID = ?1");
  }
  return QStringLiteral("SELECT DateTaken FROM Files INDEXED BY Files_DateTaken ORDER BY DateTaken");
}

}  // namespace

double MonthStartOleDate(int year, int month) {
  const QDate first = QDate(year, 1, 1).addMonths(month - 1);
  return static_cast<double>(OleBaseDate().daysTo(first));
}

std::vector<MonthCount> CountFilesByMonth(SqlDatabase& db, std::int32_t albumId) {
  if (!db.IsOpen()) return {};
  try {
    SqlStatement dates = db.Prepare(DatesSql(albumId));
    if (albumId > 0) dates.BindInt(1, albumId);
    MonthTally tally;
    while (dates.Step()) tally.Add(dates.IsNull(0) ? 0 : dates.ColumnDouble(0));
    return tally.Result();
  } catch (...) {
    ReportError(ConstId::ReportCountFilesByMonth);
    return {};
  }
}
