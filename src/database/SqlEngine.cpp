/*
 * Wraps the SQLite engine: opens and keys a file, runs and compiles statements, and turns engine
 * failures into raised errors. A SqlDatabase shares its Connection with the statements it hands
 * out, and every call reaches the handle through Live(), which raises once the database is closed,
 * or checks connection_ first. Begin also holds back error reports until the transaction ends by
 * Commit, Rollback or closing. SqlWorkspace applies transactions to all of its databases that are
 * still open.
 */
#include "database/SqlEngine.h"

#include <QFile>
#include <QFileInfo>

#include "core/ErrorReporting.h"
#include "database/SqlCollation.h"
#include "database/SqlConnection.h"

using sqlengine::Connection;
using sqlengine::RaiseDatabaseError;
using sqlengine::RaiseEngineError;

namespace {

bool IsBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r' && *text != ';') {
      return false;
    }
  }
  return true;
}

void CheckOk(sqlite3* db, int code) {
  if (code != SQLITE_OK) {
    RaiseEngineError(db, code);
  }
}

void ExecuteOn(sqlite3* db, const QByteArray& sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
  if (code == SQLITE_OK) {
    return;
  }
  // The engine may give no message, for instance when memory runs out; the text is copied before
  // the message is freed.
  const QString description = QString::fromUtf8(message != nullptr ? message : sqlite3_errstr(code));
  sqlite3_free(message);
  RaiseDatabaseError(sqlengine::ErrorNumber(sqlite3_extended_errcode(db)), description);
}

// The key travels as bytes to the engine, never inside statement text. Every
// encrypted file of the program uses 4 KB pages: the process-wide default is
// set first so that files attached with a key (compaction) get them as well.
void ApplyKey(sqlite3* db, const QString& key) {
  // Without a key no cipher setting is sent and the file is opened as a plain database.
  if (key.isEmpty()) {
    return;
  }
  ExecuteOn(db, "PRAGMA cipher_default_page_size = " + QByteArray::number(kSqlPageSize));
  QByteArray bytes = key.toUtf8();
  const int code = sqlite3_key(db, bytes.constData(), static_cast<int>(bytes.size()));
  // The engine keeps what it derives from the key; this copy is not needed.
  bytes.fill('\0');
  CheckOk(db, code);
  // Takes effect only after the key is set and before the first read, which ConfigureConnection
  // makes.
  ExecuteOn(db, "PRAGMA cipher_page_size = " + QByteArray::number(kSqlPageSize));
}

void ConfigureConnection(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  CheckOk(db, sqlite3_busy_timeout(db, kSqlBusyTimeoutMs));
  CheckOk(db, sqlengine::RegisterNoCaseCollation(db));
  // The first read decrypts page 1: a wrong key or a foreign file fails here.
  ExecuteOn(db, "SELECT count(*) FROM sqlite_master");
  // The engine keeps this setting per connection, so it has to be switched on at each opening.
  ExecuteOn(db, "PRAGMA foreign_keys=ON");
  ExecuteOn(db, "PRAGMA synchronous=FULL");
  ExecuteOn(db, "PRAGMA cache_size = -" + QByteArray::number(kSqlCacheKiB));
}

}  // namespace

SqlDatabase::SqlDatabase(const QString& path, const QString& key, SqlOpenMode mode) : path_(path) {
  const bool create = mode == SqlOpenMode::CreateNew;
  if (create && QFileInfo::exists(path)) {
    RaiseDatabaseError(kSqlErrDatabaseExists, QStringLiteral("Database already exists: ") + path);
  }
  // Without the create flag a missing file is an error; with it the engine would also open an
  // existing file, hence the check above.
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
  // Owned from here on, so that any failure below closes the handle again.
  auto connection = std::make_shared<Connection>(db);
  if (db == nullptr) {
    RaiseDatabaseError(kSqlErrEngineBase + SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
  }
  CheckOk(db, code);
  ApplyKey(db, key);
  ConfigureConnection(db);
  connection_ = std::move(connection);
}

SqlDatabase::~SqlDatabase() { ReleaseHeldReports(); }

void SqlDatabase::Close() {
  connection_.reset();
  ReleaseHeldReports();
}

Connection& SqlDatabase::Live() const {
  if (!connection_) {
    RaiseDatabaseError(kSqlErrNotOpen, QStringLiteral("The database is closed"));
  }
  return *connection_;
}

void SqlDatabase::Execute(const QString& sql) { ExecuteOn(Live().db, sql.toUtf8()); }

SqlStatement SqlDatabase::Prepare(const QString& sql) {
  sqlite3* db = Live().db;
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* handle = nullptr;
  const char* tail = nullptr;
  CheckOk(db, sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()) + 1, &handle, &tail));
  // Text with no statement gives a null handle. "SELECT 1; " passes because only blanks and
  // semicolons follow; "SELECT 1; SELECT 2" raises, as its second part would otherwise be silently
  // ignored.
  if (handle == nullptr || (tail != nullptr && !IsBlank(tail))) {
    sqlite3_finalize(handle);
    RaiseDatabaseError(kSqlErrEngineBase + SQLITE_MISUSE, QStringLiteral("Expected exactly one statement: ") + sql);
  }
  return SqlStatement(connection_, handle, false);
}

// A statement in use is out of the cache, so a second call with the same text meanwhile compiles
// another one and the two never share bindings or position.
SqlStatement SqlDatabase::PrepareCached(const QString& sql) {
  if (sqlite3_stmt* handle = Live().TakeCached(sql)) {
    return SqlStatement(connection_, handle, true);
  }
  SqlStatement statement = Prepare(sql);
  statement.cached_ = true;
  return statement;
}

void SqlDatabase::Begin() {
  // Takes the write lock at once, so waiting for another writer happens here and not halfway
  // through. If it fails, no reports are held; the flag pairs one HoldReports with one
  // ReleaseReports.
  Execute(QStringLiteral("BEGIN IMMEDIATE"));
  if (!holdingReports_) {
    HoldReports();
    holdingReports_ = true;
  }
}

void SqlDatabase::Commit() {
  // When this raises, the reports stay held until a later Commit or Rollback, or until the
  // database is closed.
  Execute(QStringLiteral("COMMIT"));
  ReleaseHeldReports();
}

void SqlDatabase::Rollback() noexcept {
  // The engine may have rolled back by itself after an error, so ROLLBACK is sent only while a
  // transaction is open. Its result is ignored because this runs during error handling and must
  // not raise.
  if (connection_ && sqlite3_get_autocommit(connection_->db) == 0) {
    sqlite3_exec(connection_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  ReleaseHeldReports();
}

void SqlDatabase::ReleaseHeldReports() noexcept {
  if (holdingReports_) {
    holdingReports_ = false;
    ReleaseReports();
  }
}

bool SqlDatabase::InTransaction() const { return sqlite3_get_autocommit(Live().db) == 0; }

std::int64_t SqlDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(Live().db); }

int SqlDatabase::Changes() const { return sqlite3_changes(Live().db); }

// Must be called outside a transaction: the engine refuses to enter or leave write-ahead mode
// within one.
void SqlDatabase::SetJournalMode(SqlJournalMode mode) {
  const QString wanted = mode == SqlJournalMode::WriteAhead ? QStringLiteral("wal") : QStringLiteral("delete");
  SqlStatement pragma = Prepare(QStringLiteral("PRAGMA journal_mode=") + wanted);
  // The engine answers with the mode in force, which differs when it refused.
  if (!pragma.Step() || pragma.ColumnText(0).compare(wanted, Qt::CaseInsensitive) != 0) {
    RaiseDatabaseError(kSqlErrEngineBase + SQLITE_ERROR, QStringLiteral("Journal mode refused: ") + wanted);
  }
}

void SqlDatabase::SetSynchronousFull() { Execute(QStringLiteral("PRAGMA synchronous=FULL")); }

void SqlDatabase::SetBusyTimeout(int milliseconds) {
  sqlite3* db = Live().db;
  CheckOk(db, sqlite3_busy_timeout(db, milliseconds));
}

namespace {

// The text arrives as it was prepared, with placeholders such as ?1 and not the bound values.
int TraceStatement(unsigned /*event*/, void* context, void* /*statement*/, void* text) {
  const auto* connection = static_cast<const Connection*>(context);
  if (connection->trace) connection->trace(QString::fromUtf8(static_cast<const char*>(text)));
  return 0;
}

}  // namespace

void SqlDatabase::SetStatementTrace(std::function<void(const QString& sql)> trace) {
  Connection& connection = Live();
  connection.trace = std::move(trace);
  CheckOk(connection.db, sqlite3_trace_v2(connection.db, connection.trace ? SQLITE_TRACE_STMT : 0,
                                          connection.trace ? TraceStatement : nullptr, &connection));
}

SqlNoWaitScope::SqlNoWaitScope(SqlDatabase& db) : db_(db) { db_.SetBusyTimeout(kSqlNoWaitTimeoutMs); }

// Sets the standard timeout, not the one found at the start, so the inner of two nested scopes
// ends the short wait for both.
SqlNoWaitScope::~SqlNoWaitScope() {
  try {
    if (db_.IsOpen()) db_.SetBusyTimeout(kSqlBusyTimeoutMs);
  } catch (...) {
    // A closed connection keeps no timeout to restore.
  }
}

std::shared_ptr<SqlDatabase> SqlWorkspace::OpenDatabase(const QString& path, const QString& key) {
  auto database = std::make_shared<SqlDatabase>(path, key, SqlOpenMode::OpenExisting);
  databases_.push_back(database);
  return database;
}

std::shared_ptr<SqlDatabase> SqlWorkspace::CreateDatabase(const QString& path, const QString& key) {
  auto database = std::make_shared<SqlDatabase>(path, key, SqlOpenMode::CreateNew);
  databases_.push_back(database);
  return database;
}

// The workspace holds weak pointers, so callers own the databases. Closed or destroyed ones are
// dropped from the list here, and the returned pointers keep the rest alive while the caller
// loops.
std::vector<std::shared_ptr<SqlDatabase>> SqlWorkspace::LiveDatabases() {
  std::vector<std::shared_ptr<SqlDatabase>> live;
  std::vector<std::weak_ptr<SqlDatabase>> kept;
  for (const auto& weak : databases_) {
    if (auto database = weak.lock(); database && database->IsOpen()) {
      live.push_back(database);
      kept.push_back(weak);
    }
  }
  databases_ = std::move(kept);
  return live;
}

// If the third of three databases fails to begin, begun is 2 and databases 0 and 1 are rolled
// back. The failing one is left alone, as it may be in a transaction of its own.
void SqlWorkspace::BeginTrans() {
  const auto live = LiveDatabases();
  std::size_t begun = 0;
  try {
    for (; begun < live.size(); ++begun) {
      live[begun]->Begin();
    }
  } catch (...) {
    // Undo only the transactions begun here.
    for (std::size_t i = 0; i < begun; ++i) {
      live[i]->Rollback();
    }
    throw;
  }
}

// A database opened after BeginTrans has no transaction, and COMMIT would raise there. Each
// database commits separately, so a failure leaves the earlier ones committed.
void SqlWorkspace::CommitTrans() {
  for (const auto& database : LiveDatabases()) {
    if (database->InTransaction()) {
      database->Commit();
    }
  }
}

void SqlWorkspace::Rollback() noexcept {
  for (const auto& database : LiveDatabases()) {
    database->Rollback();
  }
}
