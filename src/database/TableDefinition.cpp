/*
 * Turns table descriptions into SQLite DDL and runs it. The field helpers encode each field's
 * rules as column text and store it in a TableDefinition, which collects columns, indexes and
 * relations without checking them. CreateStatements or AddColumnStatements renders the collection,
 * and AppendTable or AppendFields executes the result in order. Nothing touches the database
 * before that last step, so a relation may be added before or after its field.
 */
#include "database/TableDefinition.h"

#include "database/SqlCollation.h"
#include "database/SqlEngine.h"

namespace {

constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

QString NotNull(bool required) { return required ? QStringLiteral(" NOT NULL") : QString(); }

// Declares the field and, when asked for, its own index.
void AddField(TableDefinition& table, const QString& name, const QString& definition, bool indexed, bool unique) {
  table.AddColumn(name, definition);
  if (indexed) {
    AddFieldIndex(table, name, unique);
  }
}

}  // namespace

// The name goes in unchanged, so it must not contain a double quote itself.
QString QuoteName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

void TableDefinition::AddColumn(const QString& field, const QString& definition) {
  columns_.push_back({field, definition});
}

void TableDefinition::AddIndex(const QString& indexName, bool unique, const QStringList& fields) {
  indexes_.push_back({indexName, unique, fields});
}

void TableDefinition::AddForeignKey(const QString& relationName, const QString& primaryTable, const QString& field) {
  relations_.push_back({relationName, primaryTable, field});
}

// Gives the first relation on the field, or null when it has none. The pointer goes into
// relations_, so a later AddForeignKey may invalidate it.
const TableDefinition::Relation* TableDefinition::RelationOf(const QString& field) const {
  for (const Relation& relation : relations_) {
    if (relation.Field == field) {
      return &relation;
    }
  }
  return nullptr;
}

QStringList TableDefinition::IndexStatements() const {
  QStringList statements;
  for (const Index& index : indexes_) {
    QStringList fields;
    for (const QString& field : index.Fields) {
      fields << QuoteName(field);
    }
    statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(index.Unique ? QStringLiteral("UNIQUE ") : QString(), QuoteName(index.Name),
                           QuoteName(name_), fields.join(QStringLiteral(", ")));
  }
  return statements;
}

QStringList TableDefinition::CreateStatements() const {
  QStringList parts;
  for (const Column& column : columns_) {
    parts << QuoteName(column.Field) + QLatin1Char(' ') + column.Definition;
  }
  // SQLite's grammar wants table constraints after the last column, hence a second loop.
  for (const Relation& relation : relations_) {
    parts << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (\"ID\") ON DELETE CASCADE")
                 .arg(QuoteName(relation.Name), QuoteName(relation.Field), QuoteName(relation.PrimaryTable));
  }
  QStringList statements;
  statements << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(QuoteName(name_), parts.join(QStringLiteral(",\n  ")));
  return statements + IndexStatements();
}

// SQLite refuses an added primary key, and a NOT NULL column without a default once the table has
// rows, so such fields belong in CreateStatements.
QStringList TableDefinition::AddColumnStatements() const {
  QStringList statements;
  for (const Column& column : columns_) {
    QString definition = QuoteName(column.Field) + QLatin1Char(' ') + column.Definition;
    // ADD COLUMN takes no table constraint, so the foreign key is written on the column. A
    // relation whose field is not among the columns yields nothing here.
    if (const Relation* relation = RelationOf(column.Field)) {
      definition += QStringLiteral(" CONSTRAINT %1 REFERENCES %2 (\"ID\") ON DELETE CASCADE")
                        .arg(QuoteName(relation->Name), QuoteName(relation->PrimaryTable));
    }
    statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuoteName(name_), definition);
  }
  return statements + IndexStatements();
}

void AddIdField(TableDefinition& table) {
  table.AddColumn(QStringLiteral("ID"), QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL"));
}

// A required, exact field "Name" with the default length becomes TEXT NOT NULL CHECK
// (length("Name") BETWEEN 1 AND 255). In an optional field NULL passes, because a CHECK fails only
// on a false result. The collation sits on the column, so its index inherits it: with NoCase, a
// unique index rejects names differing only in case.
void AddTextField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique,
                  bool allowZeroLength, TextCompare compare, int maxLength) {
  const QString collation =
      compare == TextCompare::NoCase ? QStringLiteral(" COLLATE ") + QLatin1String(kNoCaseCollation) : QString();
  const QString lengths = allowZeroLength ? QStringLiteral("<= %1") : QStringLiteral("BETWEEN 1 AND %1");
  const QString check = QStringLiteral("length(%1) ").arg(QuoteName(name)) + lengths.arg(maxLength);
  AddField(table, name, QStringLiteral("TEXT%1%2 CHECK (%3)").arg(NotNull(required), collation, check), indexed,
           unique);
}

// SQLite's INTEGER holds up to 64 bits, so only the CHECK enforces the 16-bit range.
void AddIntegerField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique) {
  const QString check =
      QStringLiteral("CHECK (%1 BETWEEN %2 AND %3)").arg(QuoteName(name)).arg(kInt16Min).arg(kInt16Max);
  AddField(table, name, QStringLiteral("INTEGER%1 ").arg(NotNull(required)) + check, indexed, unique);
}

// Without a CHECK, the column accepts 64-bit values; any narrower range is up to the writer.
void AddLongField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique) {
  AddField(table, name, QStringLiteral("INTEGER") + NotNull(required), indexed, unique);
}

void AddDoubleField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique) {
  AddField(table, name, QStringLiteral("REAL") + NotNull(required), indexed, unique);
}

void AddDateField(TableDefinition& table, const QString& name, bool required, bool indexed, bool unique) {
  // The default applies only when an INSERT omits the column; an explicit NULL is stored, or
  // refused if required. Midnight starting 2024 is Julian day 2460310.5, giving 45292.
  AddField(table, name, QStringLiteral("REAL%1 DEFAULT ").arg(NotNull(required)) + QLatin1String(kNowExpression),
           indexed, unique);
}

void AddBinaryField(TableDefinition& table, const QString& name, bool required) {
  table.AddColumn(name, QStringLiteral("BLOB") + NotNull(required));
}

// Call this only for a field added with indexed false: a second index of the same name makes its
// CREATE INDEX fail.
void AddFieldIndex(TableDefinition& table, const QString& field, bool unique) {
  table.AddIndex(table.Name() + QLatin1Char('_') + field, unique, {field});
}

void AddPairIndex(TableDefinition& table, const QString& indexName, const QString& firstField,
                  const QString& secondField, bool unique) {
  table.AddIndex(indexName, unique, {firstField, secondField});
}

void AddRelation(TableDefinition& foreignTable, const QString& relationName, const QString& primaryTable,
                 const QString& foreignField) {
  foreignTable.AddForeignKey(relationName, primaryTable, foreignField);
}

// Execute raises on the first failure and the rest is skipped; earlier statements stay applied
// unless the caller has a transaction open to roll back.
void AppendTable(SqlDatabase& db, const TableDefinition& table) {
  for (const QString& statement : table.CreateStatements()) {
    db.Execute(statement);
  }
}

void AppendFields(SqlDatabase& db, const TableDefinition& fields) {
  for (const QString& statement : fields.AddColumnStatements()) {
    db.Execute(statement);
  }
}
