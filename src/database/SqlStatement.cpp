/*
 * Runs one compiled SQLite statement: values are bound, Step moves from row to row, and the column
 * readers fetch from the current row. Bind and Step failures are raised with the connection's
 * error message. After stepping, Reset must come before new values are bound, as the engine
 * refuses to bind to a statement that is under way. Each statement shares ownership of its
 * connection, which therefore stays open until the statement is released.
 */
#include <utility>

#include "database/SqlConnection.h"
#include "database/SqlEngine.h"

namespace {

sqlite3_stmt* Raw(void* handle) { return static_cast<sqlite3_stmt*>(handle); }

}  // namespace

SqlStatement::SqlStatement(std::shared_ptr<sqlengine::Connection> connection, void* handle, bool cached)
    : connection_(std::move(connection)), handle_(handle), cached_(cached) {}

// The source is left without a handle, so its destructor releases nothing.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : connection_(std::move(other.connection_)),
      handle_(std::exchange(other.handle_, nullptr)),
      cached_(other.cached_),
      hasRow_(std::exchange(other.hasRow_, false)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    Release();
    connection_ = std::move(other.connection_);
    handle_ = std::exchange(other.handle_, nullptr);
    cached_ = other.cached_;
    hasRow_ = std::exchange(other.hasRow_, false);
  }
  return *this;
}

SqlStatement::~SqlStatement() { Release(); }

// The handle goes first and the connection last, since letting go of the last reference closes the
// engine handle that the cache and finalizing still need.
void SqlStatement::Release() noexcept {
  if (handle_ == nullptr) {
    return;
  }
  if (cached_) {
    connection_->ReturnCached(Raw(handle_));
  } else {
    sqlite3_finalize(Raw(handle_));
  }
  handle_ = nullptr;
  connection_.reset();
}

void SqlStatement::Check(int code) const {
  if (code != SQLITE_OK) {
    sqlengine::RaiseEngineError(connection_->db, code);
  }
}

void SqlStatement::BindNull(int index) { Check(sqlite3_bind_null(Raw(handle_), index)); }

void SqlStatement::BindInt(int index, std::int32_t value) { Check(sqlite3_bind_int(Raw(handle_), index, value)); }

void SqlStatement::BindInt64(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(Raw(handle_), index, static_cast<sqlite3_int64>(value)));
}

void SqlStatement::BindDouble(int index, double value) { Check(sqlite3_bind_double(Raw(handle_), index, value)); }

void SqlStatement::BindText(int index, const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  // SQLITE_TRANSIENT makes the engine take its own copy, because utf8 is gone when this method
  // returns. A null QString is bound as empty text, not Null.
  Check(sqlite3_bind_text(Raw(handle_), index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void SqlStatement::BindBlob(int index, const QByteArray& value) {
  // A zero-length blob is still a blob, not Null.
  Check(sqlite3_bind_blob(Raw(handle_), index, value.isEmpty() ? "" : value.constData(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT));
}

bool SqlStatement::Step() {
  const int code = sqlite3_step(Raw(handle_));
  if (code == SQLITE_ROW) {
    hasRow_ = true;
    return true;
  }
  hasRow_ = false;
  if (code == SQLITE_DONE) {
    return false;
  }
  // Leave the statement rewound so that it can run again after the error.
  const int extended = sqlite3_extended_errcode(connection_->db);
  // Number and message are copied before any further engine call can overwrite them.
  const QString message = QString::fromUtf8(sqlite3_errmsg(connection_->db));
  sqlite3_reset(Raw(handle_));
  sqlengine::RaiseDatabaseError(sqlengine::ErrorNumber(extended), message);
}

void SqlStatement::Reset() {
  // The result of the last step was raised by Step already.
  sqlite3_reset(Raw(handle_));
  hasRow_ = false;
}

// Sets the parameters back to Null; Reset alone would carry the old values into the next run.
void SqlStatement::ClearBindings() { sqlite3_clear_bindings(Raw(handle_)); }

QString SqlStatement::Sql() const { return QString::fromUtf8(sqlite3_sql(Raw(handle_))); }

int SqlStatement::ColumnCount() const { return sqlite3_column_count(Raw(handle_)); }

QString SqlStatement::ColumnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(Raw(handle_), column));
}

// With duplicate names, as in a join, the first column wins. The search walks the columns on each
// call, so look an index up once before looping over rows.
int SqlStatement::ColumnIndex(const QString& name) const {
  const int count = ColumnCount();
  for (int column = 0; column < count; ++column) {
    if (ColumnName(column).compare(name, Qt::CaseInsensitive) == 0) {
      return column;
    }
  }
  return -1;
}

// Ask this before reading the column as another type, since a conversion can change the type the
// engine reports.
bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(Raw(handle_), column) == SQLITE_NULL; }

// Null reads as 0, and a larger value keeps only its low 32 bits: 4294967297 comes back as 1.
std::int32_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int(Raw(handle_), column); }

std::int64_t SqlStatement::ColumnInt64(int column) const { return sqlite3_column_int64(Raw(handle_), column); }

double SqlStatement::ColumnDouble(int column) const { return sqlite3_column_double(Raw(handle_), column); }

QString SqlStatement::ColumnText(int column) const {
  // The text is fetched before its size, so that the byte count is that of the UTF-8 form. Null
  // gives a null pointer and size 0, hence an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Raw(handle_), column));
  return QString::fromUtf8(text, sqlite3_column_bytes(Raw(handle_), column));
}

QByteArray SqlStatement::ColumnBlob(int column) const {
  const void* data = sqlite3_column_blob(Raw(handle_), column);
  const int size = sqlite3_column_bytes(Raw(handle_), column);
  // The engine returns a null pointer for a zero-length blob as well as for Null; only IsNull
  // tells them apart.
  return data != nullptr ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}

// Goes by the type of the stored value, not the declared column type, so one column can yield
// different types from row to row. Null becomes an invalid QVariant.
QVariant SqlStatement::ColumnValue(int column) const {
  switch (sqlite3_column_type(Raw(handle_), column)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qint64>(ColumnInt64(column));
    case SQLITE_FLOAT:
      return ColumnDouble(column);
    case SQLITE_TEXT:
      return ColumnText(column);
    case SQLITE_BLOB:
      return ColumnBlob(column);
    default:
      return {};
  }
}
