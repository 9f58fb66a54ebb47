#pragma once

#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

class SqlDatabase;

// A table of the library file, described field by field and turned into SQL.
//
// How the library's rules map onto the engine:
// - The ID field is the table's INTEGER PRIMARY KEY AUTOINCREMENT: the row key
//   itself is its primary, unique index, and numbers of deleted rows are never
//   handed out again.
// - Index names are database-wide in the engine, so the single-field index of a
//   field is named after its table and field ("Files_Name"); two-field indexes
//   keep their own names ("IX_Name_PathID"). A primary two-field index is a
//   unique index over two required fields.
// - Required fields are NOT NULL. Text fields hold at most 255 characters and,
//   unless allowed, no empty text. 16-bit fields keep to -32768..32767.
// - Relations are named foreign keys from the foreign field to the primary
//   table's ID; deleting a primary row deletes its dependent rows.
// - Dates are OLE automation dates (days since 1899-12-30, as REAL); a date
//   field defaults to the local date and time of the moment the row is stored.

// The local date and time now, as an OLE automation date (SQL expression).
// 2415018.5 is the Julian day of 1899-12-30 00:00.
inline constexpr const char* kNowExpression = "(julianday('now', 'localtime') - 2415018.5)";

// How a text field compares: exactly (file names, folder paths) or without
// regard to letter case, accented letters included (album names, cameras).
enum class TextCompare { Exact, NoCase };

class TableDefinition {
 public:
  explicit TableDefinition(QString name) : name_(std::move(name)) {}

  const QString& Name() const { return name_; }

  // Field definitions and the indexes of the table, in the order they were added.
  void AddColumn(const QString& field, const QString& definition);
  void AddIndex(const QString& indexName, bool unique, const QStringList& fields);
  // A relation on one of this table's fields; see AddRelation.
  void AddForeignKey(const QString& relationName, const QString& primaryTable, const QString& field);

  // CREATE TABLE with every field and relation, followed by the CREATE INDEX
  // statements.
  QStringList CreateStatements() const;
  // ALTER TABLE ... ADD COLUMN for every field (a relation goes with its field),
  // followed by the CREATE INDEX statements; for fields added to a table that
  // exists.
  QStringList AddColumnStatements() const;

 private:
  struct Column {
    QString Field;
    QString Definition;
  };
  struct Index {
    QString Name;
    bool Unique = false;
    QStringList Fields;
  };
  struct Relation {
    QString Name;
    QString PrimaryTable;
    QString Field;
  };

  QStringList IndexStatements() const;
  const Relation* RelationOf(const QString& field) const;

  QString name_;
  std::vector<Column> columns_;
  std::vector<Index> indexes_;
  std::vector<Relation> relations_;
};

// An identifier in double quotes, for the fixed names of the schema.
QString QuoteName(const QString& name);

// The field helpers of the schema. "indexed" gives the field its own index,
// named after table and field; "unique" makes that index unique.
void AddIdField(TableDefinition& table);
// Text of at most 255 characters, or of maxLength.
inline constexpr int kTextSize = 255;
void AddTextField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique,
                  bool allowZeroLength, TextCompare compare = TextCompare::Exact, int maxLength = kTextSize);
void AddIntegerField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique);
void AddLongField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique);
void AddDoubleField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique);
void AddDateField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique);
void AddBinaryField(TableDefinition& table, const QString& name, bool required);
void AddFieldIndex(TableDefinition& table, const QString& field, bool unique);
void AddPairIndex(TableDefinition& table, const QString& indexName, const QString& firstField,
                  const QString& secondField, bool unique);
// A relation from primaryTable.ID to the field of this (the foreign) table, with
// cascading deletes. The engine keeps relations in the foreign table's
// definition, so the relation is declared with that table.
void AddRelation(TableDefinition& foreignTable, const QString& relationName, const QString& primaryTable,
                 const QString& foreignField);

// Runs the statements of a new table, or of fields added to an existing one.
void AppendTable(SqlDatabase& db, const TableDefinition& table);
void AppendFields(SqlDatabase& db, const TableDefinition& fields);
