#pragma once

#include <QString>
#include <QVariant>

class SqlDatabase;
class SqlStatement;

// Every connection runs in write-ahead-log mode with synchronous=FULL: a commit
// is on disk before it returns, and a crash or power loss at any moment leaves a
// file that opens with every committed row and nothing of an unfinished
// transaction.

// True when the encrypted database engine can be created and reports its cipher
// version.
bool CheckDaoEngine();

// True when there is no statement or it is not positioned on a row.
bool IsRecordsetEmpty(const SqlStatement* recordset);

// The named field of Config row 1 of an open library; an invalid QVariant on
// any failure (reported as 285).
QVariant GetConfigValue(SqlDatabase& db, const QString& fieldName);
