#pragma once

#include <QString>

// The files of a library on disk: the library file itself and the companion
// files the engine keeps beside it while it is open (write-ahead log, its
// shared index, a rollback journal). The engine gives its companion files the
// mode of the library file.

// Creates the library file empty, readable and writable by its owner only.
// Raises a LumenError when it cannot: 3204 when the file exists already.
void CreateEmptyLibraryFile(const QString& path);

// Whether the file could be an encrypted library at all: whole pages of the
// library's page size, at least one, and not the header of an unencrypted
// database. A file that could be one and does not open with a key may be one
// with another key; any other file is damaged or foreign, whatever the key.
bool MayBeEncryptedLibrary(const QString& path);

// Deletes the library file and its companion files; true when the library file
// is gone afterwards.
bool RemoveLibraryFile(const QString& path);

// Deletes the companion files of the library. Only safe while no connection can
// be using them: none is open, or one holds the library exclusively outside
// write-ahead-log mode.
void RemoveLibraryCompanions(const QString& path);

// The intermediate copy of a compaction: the path without its extension (the
// text after the last dot of the file name), followed by ".temp.mdb".
// "/data/Library.mdb" gives "/data/Library.temp.mdb"; "/data/Library" gives
// "/data/Library.temp.mdb".
QString CompactionCopyPath(const QString& path);

// Copies a file, readable and writable by its owner only, and forces the copy
// onto the disk before returning; an existing file at the destination is
// replaced only once the copy is complete. False on failure.
bool CopyFileDurably(const QString& source, const QString& destination);

// Renames source over destination in one step, so that the destination's name
// always names either the old file or the new one, and forces the folder's
// entries onto the disk. False on failure.
bool ReplaceFileDurably(const QString& source, const QString& destination);

// Forces the folder's entries (new, renamed or deleted names) onto the disk.
bool SyncFolderOf(const QString& path);
