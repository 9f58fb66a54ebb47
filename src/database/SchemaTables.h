#pragma once

class SqlDatabase;

// One routine per table of the library file, each building its table field by
// field with its indexes and the relations that point from it to other tables.

// The longest folder path and queued file name this platform's file systems
// allow (from version 3; 255 before).
inline constexpr int kPathTextSize = 4096;

// Schema version 1; Paths and Queue take the text size of their path fields.
void CreateConfigTable(SqlDatabase& db);
void CreatePathsTable(SqlDatabase& db, int folderSize);
void CreateQueueTable(SqlDatabase& db, int fileSize);
void CreateFilesTable(SqlDatabase& db);
void CreateAlbumsTable(SqlDatabase& db);
void CreateAlbumFilesTable(SqlDatabase& db);

// Schema version 2.
void CreateCamerasTable(SqlDatabase& db);
// CameraID (with relation Rel_Cameras_Files and its index), Latitude, Longitude,
// Altitude.
void AddFilesVersion2Fields(SqlDatabase& db);
// DateUpdated. The engine cannot add a field whose default is computed, so the
// small Config table is rebuilt with the new field and its row copied over.
void AddConfigVersion2Fields(SqlDatabase& db);

// Schema version 3.
// Paths.Folder and Queue.File hold kPathTextSize characters: both tables are
// rebuilt under their own names with every row, id and id sequence. Foreign
// keys must be off while this runs (they cannot be switched inside a
// transaction), and references to the two tables stay as they are.
void WidenPathFields(SqlDatabase& db);
// Indexes on the relation fields Files.PathID, Queue.PathID and
// AlbumFiles.FileID, so that deleting a folder or a file seeks its dependent
// rows; and IX_ID_Dates (ID, DateTaken, DateAdded) on Files, through which an
// album's listing reads its dates without touching the rows' thumbnail pages.
void AddVersion3Indexes(SqlDatabase& db);

// Version 4: QueueCounts, the number of queue rows of each status, filled
// from the queue and kept by triggers, so that counting never scans the queue.
void AddQueueCounts(SqlDatabase& db);

// Version 5: Queue.RunID, the run of Lumenstack that took a row being
// processed (status 2), so that rows of runs that have ended can be put back.
void AddQueueRunField(SqlDatabase& db);

// Version 6: the index of Files.Latitude and Files.Longitude, so that the
// files with a position are found without reading the files' rows.
void AddPositionIndex(SqlDatabase& db);
