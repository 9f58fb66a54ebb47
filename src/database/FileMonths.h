#pragma once

#include <cstdint>
#include <vector>

class SqlDatabase;

// How many files of a list were taken in one month. Year and Month are 0 for
// the files without a date (a date taken of 0 or less, as the browser counts
// them).
struct MonthCount {
  int Year = 0;
  int Month = 0;
  std::int32_t Files = 0;
  bool operator==(const MonthCount&) const = default;
};

// The files of the album (of the library for album 0 or less) counted per
// month taken, read from the date indexes alone: the files without a date
// first, then the months in time order; months without files are left out.
// Empty when not connected or on error (reported).
std::vector<MonthCount> CountFilesByMonth(SqlDatabase& db, std::int32_t albumId);

// The OLE automation date of midnight on the first day of the month (month 13
// is January of the next year).
double MonthStartOleDate(int year, int month);
