#pragma once

#include <QString>

// The files of a library on disk: the library file itself and the companion
// files the engine keeps beside it while it is open (write-ahead log, its
// shared index, a rollback journal).

// Deletes the library file and its companion files; true when the library file
// is gone afterwards.
bool RemoveLibraryFile(const QString& path);

// True when the write-ahead log of the library exists: some connection has the
// file open (or a crashed one left it behind).
bool LibraryLogExists(const QString& path);

// The intermediate copy of a compaction: the path without its extension (the
// text after the last dot of the file name), followed by ".temp.mdb".
// "/data/Library.mdb" gives "/data/Library.temp.mdb"; "/data/Library" gives
// "/data/Library.temp.mdb".
QString CompactionCopyPath(const QString& path);

// Copies a file and forces the copy onto the disk before returning; an existing
// file at the destination is replaced. False on failure.
bool CopyFileDurably(const QString& source, const QString& destination);

// Forces the folder's entries (new, renamed or deleted names) onto the disk.
bool SyncFolderOf(const QString& path);
