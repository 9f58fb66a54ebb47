#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include "TestEnvironment.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "database/SqlEngine.h"
#include "platform/ScriptedDialogs.h"
#include "shared/Exceptions.h"

// A library file of its own for each test, reached through the application
// state as the program reaches it, with scripted dialogs.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadConstTable());
    ASSERT_TRUE(LoadTextTable(1));
    Settings = SettingsData{};
    AppState = AppStateData{};
    Settings.DatabasePassword = key_;
    folder_ = testenv::MakeDir(QStringLiteral("library"));
    path_ = folder_ + QStringLiteral("/Library.mdb");
    // The program's own routines find the library through the settings.
    Settings.DatabaseFile = path_;
    dialogs_ = &ScriptedDialogs::Install();
  }

  void TearDown() override { AppState = AppStateData{}; }

  // A connection of the test's own, beside the program's.
  std::unique_ptr<SqlDatabase> OpenDirect() const { return OpenDirect(key_); }
  std::unique_ptr<SqlDatabase> OpenDirect(const QString& key) const {
    return std::make_unique<SqlDatabase>(path_, key, SqlOpenMode::OpenExisting);
  }

  QString folder_;
  // Where the test's library lies, and its key.
  QString path_;
  const QString key_ = QStringLiteral("library test key");
  ScriptedDialogs* dialogs_ = nullptr;
};

// The first column of the first row of a query.
inline QVariant QueryValue(SqlDatabase& db, const QString& sql) {
  SqlStatement query = db.Prepare(sql);
  return query.Step() ? query.ColumnValue(0) : QVariant();
}

inline qint64 CountRows(SqlDatabase& db, const QString& table) {
  return QueryValue(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong();
}

// The error number an action raises; 0 when it raises nothing.
inline long ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
    return 0;
  } catch (...) {
    return CurrentError().Number;
  }
}

// The local date and time now as an OLE automation date.
inline double OleNow() {
  const QDateTime now = QDateTime::currentDateTime();
  return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Rows of one pragma over a name, each row's columns joined by "|".
inline QStringList PragmaRows(SqlDatabase& db, const QString& pragma, const QString& name) {
  SqlStatement rows = db.Prepare(QStringLiteral("PRAGMA %1(\"%2\")").arg(pragma, name));
  QStringList result;
  while (rows.Step()) {
    QStringList columns;
    for (int column = 0; column < rows.ColumnCount(); ++column) {
      columns << (rows.IsNull(column) ? QStringLiteral("NULL") : rows.ColumnText(column));
    }
    result << columns.join(QLatin1Char('|'));
  }
  return result;
}

// The name of each relation declared in a table's definition, by its field.
inline QMap<QString, QString> RelationNames(SqlDatabase& db, const QString& table) {
  SqlStatement definition =
      db.Prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"));
  definition.BindText(1, table);
  QMap<QString, QString> names;
  if (!definition.Step()) {
    return names;
  }
  const QString sql = definition.ColumnText(0);
  static const QRegularExpression tableLevel(QString::fromLatin1("CONSTRAINT \"(\\w+)\" FOREIGN KEY \\(\"(\\w+)\"\\)"));
  static const QRegularExpression columnLevel(QString::fromLatin1("\"(\\w+)\" [^,]*?CONSTRAINT \"(\\w+)\" REFERENCES"));
  for (auto match = tableLevel.globalMatch(sql); match.hasNext();) {
    const auto found = match.next();
    names.insert(found.captured(2), found.captured(1));
  }
  for (auto match = columnLevel.globalMatch(sql); match.hasNext();) {
    const auto found = match.next();
    names.insert(found.captured(1), found.captured(2));
  }
  return names;
}

// The schema as the engine's catalogue tells it, one line per table, field,
// index and relation, in a stable order:
//   table Files
//   field Files.Name TEXT NOT NULL          (", PK" for the key, " DEFAULT Now()" for dates)
//   index Files.IX_Name_PathID UNIQUE (Name, PathID)   (" NOCASE_UNICODE" after a column's name)
//   relation Files.Rel_Paths_Files PathID -> Paths.ID ON DELETE CASCADE
inline QStringList DescribeSchema(SqlDatabase& db) {
  QStringList tables;
  {
    SqlStatement list = db.Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (list.Step()) {
      tables << list.ColumnText(0);
    }
  }
  QStringList lines;
  for (const QString& table : tables) {
    lines << QStringLiteral("table ") + table;
    for (const QString& row : PragmaRows(db, QStringLiteral("table_info"), table)) {
      // cid|name|type|notnull|dflt_value|pk
      const QStringList c = row.split(QLatin1Char('|'));
      QString line = QStringLiteral("field %1.%2 %3").arg(table, c[1], c[2]);
      if (c[3] == QLatin1String("1")) {
        line += QStringLiteral(" NOT NULL");
      }
      if (c[4].contains(QLatin1String("julianday('now', 'localtime') - 2415018.5"))) {
        line += QStringLiteral(" DEFAULT Now()");
      } else if (c[4] != QLatin1String("NULL")) {
        line += QStringLiteral(" DEFAULT ") + c[4];
      }
      if (c[5] != QLatin1String("0")) {
        line += QStringLiteral(", PK");
      }
      lines << line;
    }
    QStringList indexes;
    for (const QString& row : PragmaRows(db, QStringLiteral("index_list"), table)) {
      // seq|name|unique|origin|partial
      const QStringList c = row.split(QLatin1Char('|'));
      QStringList columns;
      for (const QString& key : PragmaRows(db, QStringLiteral("index_xinfo"), c[1])) {
        // seqno|cid|name|desc|coll|key
        const QStringList k = key.split(QLatin1Char('|'));
        if (k[5] == QLatin1String("1")) {
          columns << k[2] + (k[4] == QLatin1String("BINARY") ? QString() : QLatin1Char(' ') + k[4]);
        }
      }
      indexes << QStringLiteral("index %1.%2%3 (%4)")
                     .arg(table, c[1], c[2] == QLatin1String("1") ? QStringLiteral(" UNIQUE") : QString(),
                          columns.join(QStringLiteral(", ")));
    }
    indexes.sort();
    lines << indexes;
    const QMap<QString, QString> names = RelationNames(db, table);
    QStringList relations;
    for (const QString& row : PragmaRows(db, QStringLiteral("foreign_key_list"), table)) {
      // id|seq|table|from|to|on_update|on_delete|match
      const QStringList c = row.split(QLatin1Char('|'));
      relations << QStringLiteral("relation %1.%2 %3 -> %4.%5 ON UPDATE %6 ON DELETE %7")
                       .arg(table, names.value(c[3], QStringLiteral("?")), c[3], c[2], c[4], c[5], c[6]);
    }
    relations.sort();
    lines << relations;
  }
  return lines;
}
