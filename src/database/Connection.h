#pragma once

#include <QString>
#include <QVariant>

class SqlStatement;

// Opening, closing and compacting the library file named by
// Settings.DatabaseFile. The open library is AppState.Database; the flags
// Connected, Connecting and DisconnectPending of AppState tell its state.
//
// Every connection runs in write-ahead-log mode with synchronous=FULL: a commit
// is on disk before it returns, and a crash or power loss at any moment leaves a
// file that opens with every committed row and nothing of an unfinished
// transaction.

// True when the encrypted database engine can be created and reports its cipher
// version.
bool CheckDaoEngine();

// Connected := false.
void ResetConnectionState();

// AppState.Workspace := the engine instance library files are opened through.
void OpenWorkspace();

bool IsConnected();

// True when Settings.DatabaseFile names an existing file.
bool DatabaseFileExists();

// The file-name part of Settings.DatabaseFile.
QString GetDatabaseFileName();

// Opens the library file, checks its schema version (offering the upgrade of an
// older one, refusing a newer one) and opens the all-files browser. False when
// already connected or on any failure; the file is then closed again.
bool ConnectDatabase();

// Closes the library. While Helper processes run, the close is left pending
// (false); the scheduler calls again when the last one has ended.
bool DisconnectDatabase();

// Disconnects, compacts the library file into a new file and puts that back
// under the library's own name. Stays disconnected.
bool CompressDatabase();

// True when there is no statement or it is not positioned on a row.
bool IsRecordsetEmpty(const SqlStatement* recordset);

// The named field of Config row 1; an invalid QVariant on any failure.
QVariant GetConfigValue(const QString& fieldName);
