#pragma once

#include <functional>

#include <QString>

// Opening, closing, creating and compacting the library file named by
// Settings.DatabaseFile, as the user asks for it: the questions, messages and
// window updates around each step. The open library, whether the program is
// connected to it and whether a connect or close is under way are kept by
// Library() (see OpenLibrary.h).

// Counts the library as not connected.
void ResetConnectionState();

bool IsConnected();

// True when Settings.DatabaseFile names an existing file.
bool DatabaseFileExists();

// The file-name part of Settings.DatabaseFile.
QString GetDatabaseFileName();

// Opens the library file, checks its schema version (offering the upgrade of an
// older one, refusing a newer one) and opens the all-files browser. False when
// already connected or on any failure; the file is then closed again.
//
// A library that does not open with the built-in key is opened with the
// password remembered for it or asks for its password (see LibraryKey.h).
bool ConnectDatabase();

// Connects as ConnectDatabase does, with a key already known (after the
// library has been re-keyed); userPassword tells whether it is the user's own.
bool ConnectDatabaseWithKey(const QString& key, bool userPassword);

// True when the last connect ended because the user cancelled the password
// prompt: the program goes on without a library, and nothing is reported.
bool LastConnectDeclined();

// Whether the connected library was opened with a password of the user's own
// rather than the built-in key.
bool LibraryHasOwnPassword();

// Closes the library. While Helper processes run, the close is left pending
// (false); the scheduler calls again when the last one has ended. A close made
// while the program shuts down ends with the shutdown's own finish.
bool DisconnectDatabase();

// What a close made while the program shuts down runs once the library is
// closed: the rest of the shutdown, which sets it before it closes.
void FinishShutdownWith(std::function<void()> finish);

// Disconnects, compacts the library file into a new file with the key it has
// and puts that back under the library's own name. Stays disconnected.
bool CompressDatabase();

// The user's action that creates the library file at the path, with its
// messages: refuses an existing file, makes the folder, creates the library
// with the configured key and makes the path the DatabaseFile setting.
void CreateDatabaseAt(const QString& path);

// Calls RefreshInterface on every live window that has it, then repaints the
// main toolbar and status bar.
void RefreshAllInterfaces();
