#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

class SqlDatabase;

// What a browser narrows its files to; a file is kept when it meets every
// criterion that is set.
struct FileFilter {
  // Found anywhere in the file's name or its folder, without regard to the
  // letter case of A to Z; empty for any.
  QString Text;
  // Cameras.ID; 0 for any.
  std::int32_t CameraId = 0;
  // Date taken from TakenFrom (included) up to TakenBefore (excluded), as OLE
  // automation dates; either may be unset.
  std::optional<double> TakenFrom;
  std::optional<double> TakenBefore;
  // Only files with a latitude and a longitude.
  bool HasPosition = false;
  // Files.Format; 0 for any.
  std::int32_t Format = 0;

  bool IsEmpty() const;
  bool operator==(const FileFilter&) const = default;
};

// The ids, ascending, of every file of the library that meets the filter,
// read from the indexes of the criteria (never from the files' rows with their
// thumbnails). An empty filter gives no ids: a browser without a filter lists
// its files without asking. Unset when not connected or on error (reported).
std::optional<std::vector<std::int32_t>> ReadMatchingFileIds(SqlDatabase& db, const FileFilter& filter);

// One row of the Cameras table.
struct CameraEntry {
  std::int32_t Id = 0;
  QString Make;
  QString Model;
};

// Every camera of the library ordered by make and model (letter case aside);
// empty when not connected or on error (reported).
std::vector<CameraEntry> ReadCameraList(SqlDatabase& db);
