#pragma once

#include <QString>

class SqlDatabase;

// The schema version this program writes and works with.
inline constexpr int kCurrentSchemaVersion = 6;

// Creates a new library file at the path, encrypted with the key, with the full
// current schema and its Config row. Refuses a file that exists already. Builds the schema in one transaction and
// removes the file again when anything fails, so that a failed creation never
// leaves an unusable library behind. Reports 257 on failure.
bool CreateLibraryDatabase(const QString& path, const QString& key);

// The tables, indexes and relations of schema version 1. Raises on failure.
void CreateSchemaVersion1(SqlDatabase& db);

// The version 2 additions, then WriteSchemaVersion(db, 2); the result is that of
// the version write. Raises when an addition fails.
bool UpgradeSchemaToVersion2(SqlDatabase& db);

// Version 3: the widened path fields and the relation and listing indexes,
// then WriteSchemaVersion(db, 3). Raises when a step fails.
bool UpgradeSchemaToVersion3(SqlDatabase& db);

// Version 4: the queue's counts per status, kept by triggers, then
// WriteSchemaVersion(db, 4). Raises when a step fails.
bool UpgradeSchemaToVersion4(SqlDatabase& db);

// Version 5: the run that took a queue row being processed, then
// WriteSchemaVersion(db, 5). Raises when a step fails.
bool UpgradeSchemaToVersion5(SqlDatabase& db);

// Version 6: the index of the files' positions, which the browser's filter
// reads, then WriteSchemaVersion(db, 6). Raises when a step fails.
bool UpgradeSchemaToVersion6(SqlDatabase& db);

// Brings an open file of an older version to the target version (at most the
// current one) in one transaction: either every step and the new version are
// stored, or nothing changes. A target that is not newer than the file, or not
// known, returns false and changes nothing. Raises when a step fails (the file
// is then left as it was).
bool UpgradeSchema(SqlDatabase& db, int targetVersion);

// Creates the Config row (ID 1, DateCreated now) or, when it exists, sets its
// DateUpdated to now; either way stores the version. Reports 258 on failure.
bool WriteSchemaVersion(SqlDatabase& db, int version);
