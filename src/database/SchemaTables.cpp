/*
 * Builds the library's tables as TableDefinition objects, filled field by field. AppendTable then
 * creates the table, or AppendFields adds fields and indexes to one that exists. CreatePathsTable
 * and CreateQueueTable serve both the first version and the rebuild in WidenPathFields, so an edit
 * there changes both. No routine here opens a transaction or stores a version: the caller does
 * both, and must keep the version order, because each step relies on the tables the earlier ones
 * left.
 */
#include "database/SchemaTables.h"

#include <functional>

#include <QStringList>

#include "database/SqlEngine.h"
#include "database/TableDefinition.h"

namespace {

// Parameters of the field helpers, spelled out where the tables are defined.
constexpr bool kRequired = true;
constexpr bool kOptional = false;
constexpr bool kIndexed = true;
constexpr bool kNotIndexed = false;
constexpr bool kUnique = true;
constexpr bool kNotUnique = false;
constexpr bool kZeroLengthAllowed = true;
constexpr bool kZeroLengthRefused = false;

// The name is a parameter because AddConfigVersion2Fields needs the same fields under a temporary
// name. A field added here would also have to enter that routine's copy list.
TableDefinition ConfigTable(const QString& name) {
  TableDefinition table(name);
  AddLongField(table, QStringLiteral("ID"), kRequired, kNotIndexed, kNotUnique);
  AddIntegerField(table, QStringLiteral("Schema"), kRequired, kNotIndexed, kNotUnique);
  AddDateField(table, QStringLiteral("DateCreated"), kRequired, kNotIndexed, kNotUnique);
  return table;
}

}  // namespace

void CreateConfigTable(SqlDatabase& db) { AppendTable(db, ConfigTable(QStringLiteral("Config"))); }

void CreatePathsTable(SqlDatabase& db, int folderSize) {
  TableDefinition table(QStringLiteral("Paths"));
  AddIdField(table);
  AddTextField(table, QStringLiteral("Folder"), kRequired, kIndexed, kUnique, kZeroLengthRefused, TextCompare::Exact,
               folderSize);
  AppendTable(db, table);
}

void CreateQueueTable(SqlDatabase& db, int fileSize) {
  TableDefinition table(QStringLiteral("Queue"));
  AddIdField(table);
  AddTextField(table, QStringLiteral("File"), kRequired, kIndexed, kNotUnique, kZeroLengthRefused, TextCompare::Exact,
               fileSize);
  AddLongField(table, QStringLiteral("PathID"), kRequired, kNotIndexed, kNotUnique);
  AddIntegerField(table, QStringLiteral("Status"), kRequired, kIndexed, kNotUnique);
  // The file name alone may repeat, the pair may not: a.jpg in folder 1 and a.jpg in folder 2 can
  // both be queued, a second a.jpg in folder 1 is refused.
  AddPairIndex(table, QStringLiteral("IX_File_PathID"), QStringLiteral("File"), QStringLiteral("PathID"), kUnique);
  AddRelation(table, QStringLiteral("Rel_Paths_Queue"), QStringLiteral("Paths"), QStringLiteral("PathID"));
  AppendTable(db, table);
}

void CreateFilesTable(SqlDatabase& db) {
  TableDefinition table(QStringLiteral("Files"));
  AddIdField(table);
  AddTextField(table, QStringLiteral("Name"), kRequired, kIndexed, kNotUnique, kZeroLengthRefused);
  AddLongField(table, QStringLiteral("PathID"), kRequired, kNotIndexed, kNotUnique);
  AddBinaryField(table, QStringLiteral("Thumb"), kRequired);
  AddIntegerField(table, QStringLiteral("Width"), kRequired, kNotIndexed, kNotUnique);
  AddIntegerField(table, QStringLiteral("Height"), kRequired, kNotIndexed, kNotUnique);
  AddIntegerField(table, QStringLiteral("Orientation"), kRequired, kIndexed, kNotUnique);
  AddLongField(table, QStringLiteral("Size"), kRequired, kIndexed, kNotUnique);
  AddIntegerField(table, QStringLiteral("Format"), kRequired, kIndexed, kNotUnique);
  AddDateField(table, QStringLiteral("DateTaken"), kRequired, kIndexed, kNotUnique);
  AddDateField(table, QStringLiteral("DateAdded"), kRequired, kIndexed, kNotUnique);
  AddPairIndex(table, QStringLiteral("IX_Name_PathID"), QStringLiteral("Name"), QStringLiteral("PathID"), kUnique);
  AddRelation(table, QStringLiteral("Rel_Paths_Files"), QStringLiteral("Paths"), QStringLiteral("PathID"));
  AppendTable(db, table);
}

void CreateAlbumsTable(SqlDatabase& db) {
  TableDefinition table(QStringLiteral("Albums"));
  AddIdField(table);
  // Letter case is ignored, so Trip and trip are one album name and the second is refused.
  AddTextField(table, QStringLiteral("Name"), kRequired, kIndexed, kUnique, kZeroLengthRefused, TextCompare::NoCase);
  AppendTable(db, table);
}

void CreateAlbumFilesTable(SqlDatabase& db) {
  TableDefinition table(QStringLiteral("AlbumFiles"));
  AddLongField(table, QStringLiteral("AlbumID"), kRequired, kNotIndexed, kNotUnique);
  AddLongField(table, QStringLiteral("FileID"), kRequired, kNotIndexed, kNotUnique);
  // The table has no id of its own; this pair identifies a row, so a file can be in many albums
  // but only once in each.
  AddPairIndex(table, QStringLiteral("IX_AlbumID_FileID"), QStringLiteral("AlbumID"), QStringLiteral("FileID"),
               kUnique);
  AddRelation(table, QStringLiteral("Rel_Albums_AlbumFiles"), QStringLiteral("Albums"), QStringLiteral("AlbumID"));
  AddRelation(table, QStringLiteral("Rel_Files_AlbumFiles"), QStringLiteral("Files"), QStringLiteral("FileID"));
  AppendTable(db, table);
}

void CreateCamerasTable(SqlDatabase& db) {
  TableDefinition table(QStringLiteral("Cameras"));
  AddIdField(table);
  // Required, yet allowed to be empty: a unique index treats nulls as distinct, so two rows with a
  // null make and the same model would both be accepted, while two with an empty make collide.
  AddTextField(table, QStringLiteral("Make"), kRequired, kNotIndexed, kNotUnique, kZeroLengthAllowed,
               TextCompare::NoCase);
  AddTextField(table, QStringLiteral("Model"), kRequired, kNotIndexed, kNotUnique, kZeroLengthAllowed,
               TextCompare::NoCase);
  AddPairIndex(table, QStringLiteral("IX_Make_Model"), QStringLiteral("Make"), QStringLiteral("Model"), kUnique);
  AppendTable(db, table);
}

void AddFilesVersion2Fields(SqlDatabase& db) {
  TableDefinition fields(QStringLiteral("Files"));
  // Optional, like the position fields: rows stored under version 1 have no value for them, and a
  // null CameraID is exempt from the relation.
  AddLongField(fields, QStringLiteral("CameraID"), kOptional, kIndexed, kNotUnique);
  AddDoubleField(fields, QStringLiteral("Latitude"), kOptional, kNotIndexed, kNotUnique);
  AddDoubleField(fields, QStringLiteral("Longitude"), kOptional, kNotIndexed, kNotUnique);
  AddDoubleField(fields, QStringLiteral("Altitude"), kOptional, kNotIndexed, kNotUnique);
  AddRelation(fields, QStringLiteral("Rel_Cameras_Files"), QStringLiteral("Cameras"), QStringLiteral("CameraID"));
  AppendFields(db, fields);
}

void AddConfigVersion2Fields(SqlDatabase& db) {
  TableDefinition table = ConfigTable(QStringLiteral("ConfigVersion2"));
  AddDateField(table, QStringLiteral("DateUpdated"), kOptional, kNotIndexed, kNotUnique);
  AppendTable(db, table);
  // While a new file is being built, Config is still empty here, so nothing is copied and
  // WriteSchemaVersion inserts the row afterwards. In an existing file DateUpdated stays null
  // until that call updates it.
  db.Execute(
      QStringLiteral("INSERT INTO \"ConfigVersion2\" (\"ID\", \"Schema\", \"DateCreated\", \"DateUpdated\") "
                     "SELECT \"ID\", \"Schema\", \"DateCreated\", NULL FROM \"Config\""));
  db.Execute(QStringLiteral("DROP TABLE \"Config\""));
  db.Execute(QStringLiteral("ALTER TABLE \"ConfigVersion2\" RENAME TO \"Config\""));
}

namespace {

// Rebuilds a table with the definition create() makes: the old table steps
// aside under another name (references from other tables keep naming the
// table), its indexes go, the new table takes every row and the id sequence.
void RebuildTable(SqlDatabase& db, const QString& name, const std::function<void(SqlDatabase&)>& create) {
  const QString previous = name + QStringLiteral("_previous");
  // In this mode, and with foreign keys off, a rename leaves the relations of other tables alone.
  // Otherwise Files.PathID would follow Paths to Paths_previous and end up naming a dropped table.
  db.Execute(QStringLiteral("PRAGMA legacy_alter_table=ON"));
  db.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteName(name), QuoteName(previous)));
  // Index names are unique across the whole database, so create() could not make its own while the
  // old ones exist. They are collected first because an index cannot be dropped while the listing
  // statement is still reading. Entries without sql belong to constraints and cannot be dropped by
  // name.
  QStringList indexes;
  {
    SqlStatement list = db.Prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL"));
    list.BindText(1, previous);
    while (list.Step()) indexes << list.ColumnText(0);
  }
  for (const QString& index : indexes) db.Execute(QStringLiteral("DROP INDEX ") + QuoteName(index));
  create(db);
  // Copies by position, so both tables need the same fields in the same order. A Queue that
  // already has RunID would not fit CreateQueueTable's definition.
  db.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(QuoteName(name), QuoteName(previous)));
  // Keeps the ids of deleted rows from being given out again: with rows up to 7 and an old
  // sequence of 10, the copy leaves 7, max(7, 10) stores 10 and the next id is 11.
  SqlStatement sequence = db.Prepare(QStringLiteral(
      "UPDATE sqlite_sequence SET seq = max(seq, (SELECT seq FROM sqlite_sequence WHERE name = ?2)) WHERE name = ?1"));
  sequence.BindText(1, name);
  sequence.BindText(2, previous);
  sequence.Step();
  db.Execute(QStringLiteral("DROP TABLE ") + QuoteName(previous));
  db.Execute(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
}

}  // namespace

void WidenPathFields(SqlDatabase& db) {
  RebuildTable(db, QStringLiteral("Paths"), [](SqlDatabase& target) { CreatePathsTable(target, kPathTextSize); });
  RebuildTable(db, QStringLiteral("Queue"), [](SqlDatabase& target) { CreateQueueTable(target, kPathTextSize); });
}

// The unique pair indexes lead with Name, File and AlbumID, so they do not serve a search by
// PathID or FileID alone. This must follow WidenPathFields, whose rebuild would drop the Queue
// index without making it again.
void AddVersion3Indexes(SqlDatabase& db) {
  TableDefinition files(QStringLiteral("Files"));
  AddFieldIndex(files, QStringLiteral("PathID"), kNotUnique);
  files.AddIndex(QStringLiteral("IX_ID_Dates"), kNotUnique,
                 {QStringLiteral("ID"), QStringLiteral("DateTaken"), QStringLiteral("DateAdded")});
  TableDefinition queue(QStringLiteral("Queue"));
  AddFieldIndex(queue, QStringLiteral("PathID"), kNotUnique);
  TableDefinition albumFiles(QStringLiteral("AlbumFiles"));
  AddFieldIndex(albumFiles, QStringLiteral("FileID"), kNotUnique);
  for (const TableDefinition* table : {&files, &queue, &albumFiles}) AppendFields(db, *table);
}

void AddQueueCounts(SqlDatabase& db) {
  db.Execute(QStringLiteral(
      "CREATE TABLE \"QueueCounts\" (\"Status\" INTEGER PRIMARY KEY NOT NULL, \"Total\" INTEGER NOT NULL)"));
  // Queue rows with statuses 1, 1 and 3 give (1, 2) and (3, 1). A status without rows gets no
  // entry, so a missing entry means 0.
  db.Execute(
      QStringLiteral("INSERT INTO \"QueueCounts\" (\"Status\", \"Total\") "
                     "SELECT \"Status\", count(*) FROM \"Queue\" GROUP BY \"Status\""));
  // One row per status in use, kept by the queue's own changes.
  const QString countNew = QStringLiteral(
      "INSERT OR IGNORE INTO \"QueueCounts\" (\"Status\", \"Total\") VALUES (NEW.\"Status\", 0); "
      "UPDATE \"QueueCounts\" SET \"Total\" = \"Total\" + 1 WHERE \"Status\" = NEW.\"Status\"; ");
  // A total that falls to 0 keeps its row; countNew then finds it there and its INSERT OR IGNORE
  // does nothing.
  const QString uncountOld =
      QStringLiteral("UPDATE \"QueueCounts\" SET \"Total\" = \"Total\" - 1 WHERE \"Status\" = OLD.\"Status\"; ");
  db.Execute(QStringLiteral("CREATE TRIGGER \"QueueCounts_Insert\" AFTER INSERT ON \"Queue\" BEGIN ") + countNew +
             QStringLiteral("END"));
  db.Execute(QStringLiteral("CREATE TRIGGER \"QueueCounts_Delete\" AFTER DELETE ON \"Queue\" BEGIN ") + uncountOld +
             QStringLiteral("END"));
  // A row going from status 1 to 2 lowers total 1 and raises total 2. An update that leaves the
  // status as it was writes nothing to the counts.
  db.Execute(QStringLiteral("CREATE TRIGGER \"QueueCounts_Update\" AFTER UPDATE OF \"Status\" ON \"Queue\" "
                            "WHEN OLD.\"Status\" <> NEW.\"Status\" BEGIN ") +
             uncountOld + countNew + QStringLiteral("END"));
}

void AddQueueRunField(SqlDatabase& db) {
  TableDefinition fields(QStringLiteral("Queue"));
  AddTextField(fields, QStringLiteral("RunID"), kOptional, kNotIndexed, kNotUnique, kZeroLengthRefused,
               TextCompare::Exact, kPathTextSize);
  AppendFields(db, fields);
}

void AddPositionIndex(SqlDatabase& db) {
  // Latitude leads, so a range of latitudes is sought in the index and the longitude can be
  // checked in the same entries.
  TableDefinition files(QStringLiteral("Files"));
  AddPairIndex(files, QStringLiteral("IX_Latitude_Longitude"), QStringLiteral("Latitude"), QStringLiteral("Longitude"),
               kNotUnique);
  AppendFields(db, files);
}
