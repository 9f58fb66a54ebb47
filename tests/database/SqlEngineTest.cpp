#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "database/SqlConnection.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

namespace {

// The single quote, semicolon and double quotes are deliberate test data: a key pasted unescaped
// into SQL text would end its literal early, and the tests that open or attach with it would fail.
const QString kKey = QStringLiteral("k3y'; with \"quotes\"");

// Every path ends in the same file name, so tests that call this twice depend on MakeDir giving a
// different folder each time. The file itself is not created, which CreateNew needs.
QString NewFilePath() { return QDir(testenv::MakeDir(QStringLiteral("engine"))).filePath(QStringLiteral("lib.db")); }

// The error number and source of what the action raises (0 when nothing).
ErrorRecord ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    // CurrentError has to be called inside the handler, while the exception is still the current
    // one.
    return CurrentError();
  }
  return {};
}

// The table offers two separate ways to collide, the primary key and the unique name. Dropping the
// returned pointer closes the database, so a caller that ignores the result is left with just the
// file.
std::unique_ptr<SqlDatabase> CreateWithTable(const QString& path) {
  auto db = std::make_unique<SqlDatabase>(path, kKey, SqlOpenMode::CreateNew);
  db->Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT UNIQUE)"));
  return db;
}

TEST(SqlEngineTest, CreatedFileIsEncryptedAndReopensWithItsKey) {
  const QString path = NewFilePath();
  {
    // The statement is declared after the database and so is destroyed before it; both are gone
    // when the file is read below.
    auto db = CreateWithTable(path);
    auto insert = db->Prepare(QStringLiteral("INSERT INTO T (Name) VALUES (?)"));
    insert.BindText(1, QStringLiteral("PlainMarkerText"));
    insert.Step();
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.contains("PlainMarkerText"));
  // An unencrypted SQLite file starts with this text, so its absence shows that the header is
  // encrypted along with the rows.
  EXPECT_FALSE(bytes.startsWith("SQLite format 3"));

  SqlDatabase reopened(path, kKey, SqlOpenMode::OpenExisting);
  auto select = reopened.Prepare(QStringLiteral("SELECT Name FROM T"));
  ASSERT_TRUE(select.Step());
  EXPECT_EQ(select.ColumnText(0), QStringLiteral("PlainMarkerText"));
}

TEST(SqlEngineTest, OpenFailuresRaiseCleanly) {
  const QString encrypted = NewFilePath();
  // The temporary pointer dies at the end of this statement, so no connection holds the file while
  // the cases try to open it.
  CreateWithTable(encrypted);
  const QString textFile = NewFilePath();
  {
    QFile file(textFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content must not be empty, because SQLite accepts a zero-length file as a new, empty
    // database.
    file.write(QByteArray(4096, 'x'));
  }
  struct Case {
    const char* name;
    QString path;
    QString key;
    SqlOpenMode mode;
    long number;
  };
  // The engine cannot tell a wrong or absent key from a file that is no database: all three give
  // SQLITE_NOTADB, 26, on top of the base. A missing file gives SQLITE_CANTOPEN, 14, which also
  // shows that OpenExisting does not create one.
  const Case cases[] = {
      {"wrong key", encrypted, QStringLiteral("other"), SqlOpenMode::OpenExisting, kSqlErrEngineBase + 26},
      {"no key", encrypted, QString(), SqlOpenMode::OpenExisting, kSqlErrEngineBase + 26},
      {"not a database", textFile, kKey, SqlOpenMode::OpenExisting, kSqlErrEngineBase + 26},
      {"missing file", NewFilePath(), kKey, SqlOpenMode::OpenExisting, kSqlErrEngineBase + 14},
      {"create over existing", encrypted, kKey, SqlOpenMode::CreateNew, kSqlErrDatabaseExists},
  };
  for (const Case& c : cases) {
    const ErrorRecord error = ErrorOf([&] { SqlDatabase db(c.path, c.key, c.mode); });
    EXPECT_EQ(error.Number, c.number) << c.name;
    EXPECT_EQ(error.Source, QStringLiteral("Database")) << c.name;
    EXPECT_FALSE(error.Description.isEmpty()) << c.name;
  }
  // The failed attempts left the file usable.
  SqlDatabase db(encrypted, kKey, SqlOpenMode::OpenExisting);
  EXPECT_TRUE(db.IsOpen());
}

TEST(SqlEngineTest, FileAttachedWithTheKeyOpensAsLibrary) {
  const QString copy = NewFilePath();
  {
    auto db = CreateWithTable(NewFilePath());
    // Both path and key are bound as parameters, so the quotes in the key need no escaping here.
    auto attach = db->Prepare(QStringLiteral("ATTACH DATABASE ?1 AS other KEY ?2"));
    attach.BindText(1, copy);
    attach.BindText(2, kKey);
    attach.Step();
    db->Execute(QStringLiteral("CREATE TABLE other.Copied (Name TEXT)"));
    db->Execute(QStringLiteral("INSERT INTO other.Copied VALUES ('kept')"));
    db->Execute(QStringLiteral("DETACH DATABASE other"));
  }
  SqlDatabase reopened(copy, kKey, SqlOpenMode::OpenExisting);
  auto select = reopened.Prepare(QStringLiteral("SELECT Name FROM Copied"));
  ASSERT_TRUE(select.Step());
  EXPECT_EQ(select.ColumnText(0), QStringLiteral("kept"));
  // An attached file is created by the engine and not by the SqlDatabase constructor, so this
  // checks that it still gets the page size the constructor expects.
  auto pageSize = reopened.Prepare(QStringLiteral("PRAGMA page_size"));
  ASSERT_TRUE(pageSize.Step());
  EXPECT_EQ(pageSize.ColumnInt(0), kSqlPageSize);
}

TEST(SqlEngineTest, TypedValuesRoundTrip) {
  SqlDatabase db(NewFilePath(), kKey, SqlOpenMode::CreateNew);
  db.Execute(QStringLiteral("CREATE TABLE V (I INTEGER, L INTEGER, D REAL, T TEXT, B BLOB, E BLOB, N INTEGER)"));
  // The explicit length of 6 keeps the zero bytes at both ends; without it the array would stop at
  // the first one and be empty.
  const QByteArray blob("\x00\xff\x01'\"\x00", 6);
  const QString text = QStringLiteral("x' OR '1'='1 \"; DROP TABLE V; -- Été ß 日本");
  auto insert = db.Prepare(QStringLiteral("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?, ?)"));
  insert.BindInt(1, std::numeric_limits<std::int32_t>::min());
  // 2 to the power of 40 does not fit in 32 bits, so a narrowing anywhere on the way in or out
  // would change it.
  insert.BindInt64(2, std::int64_t{1} << 40);
  insert.BindDouble(3, -12.5e-3);
  insert.BindText(4, text);
  insert.BindBlob(5, blob);
  // An empty array must be stored as a blob of length zero and not as NULL; the IsNull checks on
  // columns 5 and 6 tell the two apart.
  insert.BindBlob(6, QByteArray());
  insert.BindNull(7);
  // Step returns true only when a row is ready, so a successful INSERT gives false.
  EXPECT_FALSE(insert.Step());
  EXPECT_EQ(db.Changes(), 1);
  EXPECT_EQ(db.LastInsertId(), 1);

  auto select = db.Prepare(QStringLiteral("SELECT I, L, D, T, B, E, N FROM V"));
  ASSERT_TRUE(select.Step());
  EXPECT_TRUE(select.HasRow());
  EXPECT_EQ(select.ColumnInt(0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(select.ColumnInt64(1), std::int64_t{1} << 40);
  EXPECT_DOUBLE_EQ(select.ColumnDouble(2), -12.5e-3);
  EXPECT_EQ(select.ColumnText(3), text);
  EXPECT_EQ(select.ColumnBlob(4), blob);
  EXPECT_FALSE(select.IsNull(5));
  EXPECT_TRUE(select.ColumnBlob(5).isEmpty());
  EXPECT_TRUE(select.IsNull(6));
  EXPECT_FALSE(select.ColumnValue(6).isValid());
  EXPECT_EQ(select.ColumnValue(1).toLongLong(), std::int64_t{1} << 40);
  EXPECT_EQ(select.ColumnValue(3).toString(), text);
  // Column positions count from 0 while bind positions count from 1. The lookup ignores case: "t"
  // finds column T at 3.
  EXPECT_EQ(select.ColumnIndex(QStringLiteral("t")), 3);
  EXPECT_EQ(select.ColumnIndex(QStringLiteral("missing")), -1);
  EXPECT_FALSE(select.Step());
  EXPECT_FALSE(select.HasRow());

  // Reset runs the statement again from the start.
  select.Reset();
  EXPECT_TRUE(select.Step());
}

TEST(SqlEngineTest, ConstraintAndLockErrorsCarryTheirNumbers) {
  const QString path = NewFilePath();
  auto db = CreateWithTable(path);
  db->Execute(
      QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, TID INTEGER NOT NULL "
                     "REFERENCES T (ID) ON DELETE CASCADE)"));
  db->Execute(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, 'a')"));
  struct Case {
    const char* sql;
    long number;
  };
  // The first row repeats the name and the second the ID, yet both map to one duplicate number.
  // The others keep SQLite's extended code: 787 is a foreign key failure and 1299 a NOT NULL
  // failure. No case adds a row, so each can run twice with the same result.
  const Case cases[] = {
      {"INSERT INTO T (ID, Name) VALUES (2, 'a')", kSqlErrDuplicateKey},
      {"INSERT INTO T (ID, Name) VALUES (1, 'b')", kSqlErrDuplicateKey},
      {"INSERT INTO C (TID) VALUES (99)", kSqlErrEngineBase + 787},
      {"INSERT INTO C (TID) VALUES (NULL)", kSqlErrEngineBase + 1299},
      {"SELECT * FROM Missing", kSqlErrEngineBase + 1},
  };
  for (const Case& c : cases) {
    const ErrorRecord viaExecute = ErrorOf([&] { db->Execute(QString::fromLatin1(c.sql)); });
    EXPECT_EQ(viaExecute.Number, c.number) << c.sql;
    EXPECT_FALSE(viaExecute.Description.isEmpty()) << c.sql;
    // Preparing and stepping share one action because the missing table is already refused by
    // Prepare, while the constraints fail in Step.
    const ErrorRecord viaStatement = ErrorOf([&] { db->Prepare(QString::fromLatin1(c.sql)).Step(); });
    EXPECT_EQ(viaStatement.Number, c.number) << c.sql;
  }

  // A second connection meets the first one's write lock.
  SqlDatabase other(path, kKey, SqlOpenMode::OpenExisting);
  // Without a wait, the blocked Begin below fails at once instead of retrying until a timeout.
  other.SetBusyTimeout(0);
  db->Begin();
  // The first connection has written nothing since its Begin, so this passes only if Begin itself
  // takes the write lock.
  EXPECT_EQ(ErrorOf([&] { other.Begin(); }).Number, kSqlErrLocked);
  db->Rollback();
  EXPECT_NO_THROW(other.Begin());
  other.Rollback();
}

TEST(SqlEngineTest, ErrorNumbersByEngineCode) {
  struct Case {
    int code;
    long number;
  };
  // Duplicate and lock codes collapse into 3022 and 3260, whatever their extended form. Other
  // codes are added to 30000 in full: SQLITE_IOERR_WRITE is 778 and becomes 30778.
  const Case cases[] = {
      {SQLITE_CONSTRAINT_UNIQUE, 3022},   {SQLITE_CONSTRAINT_PRIMARYKEY, 3022},
      {SQLITE_CONSTRAINT_NOTNULL, 31299}, {SQLITE_CONSTRAINT_FOREIGNKEY, 30787},
      {SQLITE_CONSTRAINT_CHECK, 30275},   {SQLITE_BUSY, 3260},
      {SQLITE_BUSY_SNAPSHOT, 3260},       {SQLITE_LOCKED, 3260},
      {SQLITE_LOCKED_SHAREDCACHE, 3260},  {SQLITE_NOTADB, 30026},
      {SQLITE_IOERR_WRITE, 30778},        {SQLITE_CANTOPEN, 30014},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sqlengine::ErrorNumber(c.code), c.number) << c.code;
  }
}

TEST(SqlEngineTest, NoCaseCollationIgnoresCaseOfAccentedLetters) {
  SqlDatabase db(NewFilePath(), kKey, SqlOpenMode::CreateNew);
  auto compare = db.Prepare(QStringLiteral("SELECT ? = ? COLLATE NOCASE_UNICODE"));
  struct Case {
    QString left;
    QString right;
    bool equal;
  };
  const Case cases[] = {
      {QStringLiteral("Canon"), QStringLiteral("CANON"), true},
      {QStringLiteral("É"), QStringLiteral("é"), true},
      {QStringLiteral("ÉTÉ à Noël"), QStringLiteral("été À NOËL"), true},
      {QStringLiteral("Ωmega Δ"), QStringLiteral("ωMEGA δ"), true},
      {QStringLiteral("e\u0301"), QStringLiteral("\u00c9"), true},  // decomposed é against composed É
      {QStringLiteral("é"), QStringLiteral("e"), false},
      {QStringLiteral("Nikon"), QStringLiteral("Nikon "), false},
      {QStringLiteral("a"), QStringLiteral("b"), false},
  };
  for (const Case& c : cases) {
    // SQLite refuses new bindings on a statement that has been stepped, so the reset must come
    // before them.
    compare.Reset();
    compare.BindText(1, c.left);
    compare.BindText(2, c.right);
    ASSERT_TRUE(compare.Step());
    EXPECT_EQ(compare.ColumnInt(0) == 1, c.equal) << c.left.toStdString() << " / " << c.right.toStdString();
  }

  // A unique index with the collation refuses a name that differs in case only.
  db.Execute(QStringLiteral("CREATE TABLE A (Name TEXT COLLATE NOCASE_UNICODE UNIQUE)"));
  db.Execute(QStringLiteral("INSERT INTO A VALUES ('Été')"));
  auto insert = db.Prepare(QStringLiteral("INSERT INTO A VALUES (?)"));
  insert.BindText(1, QStringLiteral("ÉTÉ"));
  EXPECT_EQ(ErrorOf([&] { insert.Step(); }).Number, kSqlErrDuplicateKey);
}

TEST(SqlEngineTest, TransactionsCommitAndRollBack) {
  const QString path = NewFilePath();
  SqlWorkspace workspace;
  auto db = workspace.CreateDatabase(path, kKey);
  db->Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"));
  // The statement is released on return, so no open read is left behind when the next transaction
  // begins or ends.
  auto count = [&] {
    auto select = db->Prepare(QStringLiteral("SELECT count(*) FROM T"));
    select.Step();
    return select.ColumnInt(0);
  };
  db->Begin();
  EXPECT_TRUE(db->InTransaction());
  db->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(), 0);

  // Transactions begun on the workspace apply to its open database.
  workspace.BeginTrans();
  EXPECT_TRUE(db->InTransaction());
  db->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));
  workspace.CommitTrans();
  EXPECT_EQ(count(), 1);
  workspace.BeginTrans();
  db->Execute(QStringLiteral("INSERT INTO T VALUES (3)"));
  workspace.Rollback();
  EXPECT_EQ(count(), 1);

  // Rolling back without a transaction does nothing.
  db->Rollback();
  workspace.Rollback();
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(ErrorOf([&] { workspace.CreateDatabase(path, kKey); }).Number, kSqlErrDatabaseExists);
}

TEST(SqlEngineTest, StatementsAreOneAtATimeAndCachedOnesComeBackClean) {
  SqlDatabase db(NewFilePath(), kKey, SqlOpenMode::CreateNew);
  db.Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)"));
  // Text after the first statement is an error and is not silently dropped; blank text is refused
  // too, but a closing semicolon is fine.
  EXPECT_NE(ErrorOf([&] { db.Prepare(QStringLiteral("SELECT 1; DROP TABLE T")); }).Number, 0);
  EXPECT_NE(ErrorOf([&] { db.Prepare(QStringLiteral("   ")); }).Number, 0);
  EXPECT_NO_THROW(db.Prepare(QStringLiteral("SELECT 1;")));

  const QString sql = QStringLiteral("SELECT ? IS NULL");
  {
    auto first = db.PrepareCached(sql);
    // With 5 bound the expression gives 0. An unbound parameter is NULL and gives 1, so a binding
    // left over in the cache would show in the next use.
    first.BindInt(1, 5);
    ASSERT_TRUE(first.Step());
    EXPECT_EQ(first.ColumnInt(0), 0);
  }
  // The statement comes back reset and without the earlier binding.
  auto again = db.PrepareCached(sql);
  ASSERT_TRUE(again.Step());
  EXPECT_EQ(again.ColumnInt(0), 1);
  // Two users of the same text at once get two statements.
  auto parallel = db.PrepareCached(sql);
  parallel.BindInt(1, 1);
  ASSERT_TRUE(parallel.Step());
  EXPECT_EQ(parallel.ColumnInt(0), 0);
}

TEST(SqlEngineTest, JournalModeAndForeignKeysAreInForce) {
  SqlDatabase db(NewFilePath(), kKey, SqlOpenMode::CreateNew);
  auto pragma = [&](const char* name) {
    auto statement = db.Prepare(QStringLiteral("PRAGMA ") + QLatin1String(name));
    statement.Step();
    return statement.ColumnText(0);
  };
  EXPECT_EQ(pragma("foreign_keys"), QStringLiteral("1"));
  EXPECT_EQ(pragma("synchronous"), QStringLiteral("2"));  // FULL
  db.SetJournalMode(SqlJournalMode::WriteAhead);
  // The mode is read back because SQLite reports the mode in force, which can differ from the one
  // requested.
  EXPECT_EQ(pragma("journal_mode"), QStringLiteral("wal"));
  db.SetJournalMode(SqlJournalMode::Rollback);
  EXPECT_EQ(pragma("journal_mode"), QStringLiteral("delete"));
}

TEST(SqlEngineTest, StatementOutlivingTheDatabaseStaysSafe) {
  auto db = std::make_unique<SqlDatabase>(NewFilePath(), kKey, SqlOpenMode::CreateNew);
  auto statement = db->PrepareCached(QStringLiteral("SELECT 42"));
  db->Close();
  EXPECT_FALSE(db->IsOpen());
  EXPECT_NE(ErrorOf([&] { db->Execute(QStringLiteral("SELECT 1")); }).Number, 0);
  db.reset();
  // The query reads no table, so it needs only the compiled statement and its connection to have
  // survived both Close and the destruction of the database object.
  ASSERT_TRUE(statement.Step());
  EXPECT_EQ(statement.ColumnInt(0), 42);
}

}  // namespace
