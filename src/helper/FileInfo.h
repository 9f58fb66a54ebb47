#pragma once

#include <cstdint>

#include <QString>

// Size and times of an image file, the times as OLE dates in local time.
struct FileTimes {
  std::int64_t Size = 0;
  double Created = 0.0;    // the zero date when unknown
  double LastWrite = 0.0;  // the zero date when unknown
};

// Reads the size, creation time and last-write time of the file. Where the file
// system keeps no creation (birth) time, the earliest time it has stands in:
// the earlier of the last-write and the status-change times. False (after a
// debug report) when the file cannot be opened for reading.
bool GetFileInfo(const QString& path, FileTimes& times);
