/*
 * Compares texts without regard to case and hands the same comparison to the engine as a
 * collation, so program code and indexes agree on order and equality.
 */
#include "database/SqlCollation.h"

#include <sqlite3.h>

namespace sqlengine {
namespace {

bool IsAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      return false;
    }
  }
  return true;
}

// ASCII text is already in form C, so it skips the normalizing pass.
QString Normalized(const QString& text) { return IsAscii(text) ? text : text.normalized(QString::NormalizationForm_C); }

// The sizes are in bytes and the texts need not end in a zero, so both sizes are passed on.
int CompareUtf8(void*, int leftSize, const void* left, int rightSize, const void* right) {
  const QString a = QString::fromUtf8(static_cast<const char*>(left), leftSize);
  const QString b = QString::fromUtf8(static_cast<const char*>(right), rightSize);
  return CompareNoCase(a, b);
}

}  // namespace

int CompareNoCase(const QString& left, const QString& right) {
  return QString::compare(Normalized(left), Normalized(right), Qt::CaseInsensitive);
}

int RegisterNoCaseCollation(sqlite3* db) {
  return sqlite3_create_collation_v2(db, kNoCaseCollation, SQLITE_UTF8, nullptr, &CompareUtf8, nullptr);
}

}  // namespace sqlengine
