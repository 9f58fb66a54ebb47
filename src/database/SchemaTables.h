#pragma once

class SqlDatabase;

// One routine per table of the library file, each building its table field by
// field with its indexes and the relations that point from it to other tables.

// Schema version 1.
void CreateConfigTable(SqlDatabase& db);
void CreatePathsTable(SqlDatabase& db);
void CreateQueueTable(SqlDatabase& db);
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
