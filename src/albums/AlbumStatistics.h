#pragma once

#include <cstdint>
#include <optional>

#include <QString>

class SqlDatabase;

// What the album list window's Stats button tells about one album: how many
// files it holds and when the first and the last of them were taken.
struct AlbumStatistics {
  std::int32_t Files = 0;
  // OLE automation dates; 0 when no file of the album has a date taken.
  double FirstTaken = 0;
  double LastTaken = 0;
};

// The statistics of an album (an id above 0); none when they cannot be read.
std::optional<AlbumStatistics> ReadAlbumStatistics(SqlDatabase& db, std::int32_t albumId);

// The message that shows them, under the album's name.
QString AlbumStatisticsText(const QString& albumName, const AlbumStatistics& statistics);
