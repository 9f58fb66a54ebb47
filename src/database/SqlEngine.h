#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QVariant>

// A thin layer over the SQLCipher C API: an encrypted library file, prepared
// statements with bound parameters, transactions and typed reads.
//
// Every engine failure is raised as a LumenError with source "Database" and the
// engine's message as description. The number is the one callers test:
//   3022   a unique or primary-key violation (duplicate key)
//   3260   the database is busy or a table is locked by another connection
//   3204   CreateDatabase over a file that already exists
//   30000 + the engine's extended result code for every other failure
//          (for instance 30026: wrong key or not a library file).

namespace sqlengine {
struct Connection;
}

inline constexpr long kSqlErrDuplicateKey = 3022;
inline constexpr long kSqlErrLocked = 3260;
inline constexpr long kSqlErrDatabaseExists = 3204;
inline constexpr long kSqlErrEngineBase = 30000;
// A file that does not decrypt with the key given: a wrong key, or a file that
// is not a library (the engine's "not a database", 26).
inline constexpr long kSqlErrNotADatabase = kSqlErrEngineBase + 26;
// Use of a database that is closed or was never opened (engine misuse, 21).
inline constexpr long kSqlErrNotOpen = kSqlErrEngineBase + 21;

// How long a statement waits for a lock held by another connection.
inline constexpr int kSqlBusyTimeoutMs = 5000;
// The wait of the writes the window thread's timers make (SqlNoWaitScope):
// they give up at once and try again on a later tick.
inline constexpr int kSqlNoWaitTimeoutMs = 0;

// Page size of every encrypted file, and the page cache of each connection:
// large enough to hold the indexes that bulk queueing and browsing walk, so
// that their pages are not decrypted again and again.
inline constexpr int kSqlPageSize = 4096;
inline constexpr int kSqlCacheKiB = 16384;

enum class SqlOpenMode { OpenExisting, CreateNew };
enum class SqlJournalMode { Rollback, WriteAhead };

// One prepared statement. Parameters are bound by 1-based index, columns are
// read by 0-based index. A statement is positioned on a row after Step()
// returned true (HasRow()). Finalized when destroyed; statements taken from
// the database's cache go back to it, reset and unbound.
class SqlStatement {
 public:
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  ~SqlStatement();

  void BindNull(int index);
  void BindInt(int index, std::int32_t value);
  void BindInt64(int index, std::int64_t value);
  void BindDouble(int index, double value);
  void BindText(int index, const QString& value);
  void BindBlob(int index, const QByteArray& value);

  // Runs the statement to its next row: true when positioned on a row, false
  // when done. Raises a LumenError on failure.
  bool Step();
  bool HasRow() const { return hasRow_; }

  // Rewinds the statement so it can run again; bindings stay.
  void Reset();
  void ClearBindings();

  // The statement's text as prepared.
  QString Sql() const;

  int ColumnCount() const;
  QString ColumnName(int column) const;
  // Index of the named column (case-insensitive), or -1.
  int ColumnIndex(const QString& name) const;

  bool IsNull(int column) const;
  std::int32_t ColumnInt(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  QString ColumnText(int column) const;
  QByteArray ColumnBlob(int column) const;
  // The value with its stored type: null, qint64, double, QString or QByteArray.
  QVariant ColumnValue(int column) const;

 private:
  friend class SqlDatabase;
  SqlStatement(std::shared_ptr<sqlengine::Connection> connection, void* handle, bool cached);
  void Release() noexcept;
  void Check(int code) const;

  std::shared_ptr<sqlengine::Connection> connection_;
  void* handle_ = nullptr;  // sqlite3_stmt
  bool cached_ = false;
  bool hasRow_ = false;
};

// One open library file. Every connection runs with foreign keys enforced,
// synchronous=FULL, the busy timeout, the page cache above and the
// NOCASE_UNICODE collation.
class SqlDatabase {
 public:
  // Opens (or creates) the file with the key. A wrong key or a file that is not
  // a library raises a LumenError and leaves nothing open.
  SqlDatabase(const QString& path, const QString& key, SqlOpenMode mode);
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;
  ~SqlDatabase();

  const QString& Path() const { return path_; }
  bool IsOpen() const { return connection_ != nullptr; }
  // Closes the file; statements still alive keep it open until they end.
  void Close();

  // Runs one or more statements without results; any failure raises.
  void Execute(const QString& sql);
  SqlStatement Prepare(const QString& sql);
  // Like Prepare, for statements of fixed text that run often: the compiled
  // statement is kept and handed out again.
  SqlStatement PrepareCached(const QString& sql);

  // Write transactions: BEGIN IMMEDIATE takes the write lock at once, so a
  // busy file is noticed (error 3260 after the busy timeout) before any work.
  // While a transaction is open, error reports are held back and shown once
  // it ends, so that no message box (and the events it runs) can reach into
  // the open transaction.
  void Begin();
  void Commit();
  // Rolls back the open transaction; does nothing when none is open.
  void Rollback() noexcept;
  bool InTransaction() const;

  std::int64_t LastInsertId() const;
  int Changes() const;

  void SetJournalMode(SqlJournalMode mode);
  void SetSynchronousFull();
  void SetBusyTimeout(int milliseconds);
  // Calls trace with the text of every statement this connection starts to
  // run (its parameters unexpanded), for diagnostics; an empty one stops it.
  void SetStatementTrace(std::function<void(const QString& sql)> trace);

 private:
  sqlengine::Connection& Live() const;
  void ReleaseHeldReports() noexcept;
  bool holdingReports_ = false;

  QString path_;
  std::shared_ptr<sqlengine::Connection> connection_;
};

// While alive, statements of the database give up at once (3260) when another
// connection holds the lock, instead of waiting kSqlBusyTimeoutMs.
class SqlNoWaitScope {
 public:
  explicit SqlNoWaitScope(SqlDatabase& db);
  ~SqlNoWaitScope();
  SqlNoWaitScope(const SqlNoWaitScope&) = delete;
  SqlNoWaitScope& operator=(const SqlNoWaitScope&) = delete;

 private:
  SqlDatabase& db_;
};

// The engine instance (kept by the open-library object) the program opens and
// creates library files through. A transaction begun on the workspace applies
// to every database it opened that is still open (in practice the one
// library the program has open).
class SqlWorkspace {
 public:
  std::shared_ptr<SqlDatabase> OpenDatabase(const QString& path, const QString& key);
  // Refuses (3204) when the file exists already.
  std::shared_ptr<SqlDatabase> CreateDatabase(const QString& path, const QString& key);

  void BeginTrans();
  void CommitTrans();
  void Rollback() noexcept;

 private:
  std::vector<std::shared_ptr<SqlDatabase>> LiveDatabases();

  std::vector<std::weak_ptr<SqlDatabase>> databases_;
};
