#pragma once

#include <memory>

#include <QString>

class SqlDatabase;

// The make-up of a generated library.
struct LibraryShape {
  int Files = 100000;
  int Folders = 300;
  int Cameras = 6;
  int Albums = 12;
  int FilesPerAlbum = 2000;
  int ThumbBytes = 4096;
};

// Creates a library file at path, encrypted with key, and fills it with
// generated rows (folders, cameras, files with thumbnails, albums and their
// members) in one transaction. Returns the library, open. Raises on failure.
std::unique_ptr<SqlDatabase> BuildLibrary(const QString& path, const QString& key, const LibraryShape& shape);

// Folder of generated file number index (0-based) in a library of this shape,
// ending in "/".
QString GeneratedFolder(const LibraryShape& shape, int index);

// Name of generated file number index.
QString GeneratedFileName(int index);

// Points HOME, the XDG folders and TMPDIR at a new folder below base, so that a
// benchmark never touches the user's own settings. Call before QCoreApplication.
void UsePrivateHome(const QString& base);
