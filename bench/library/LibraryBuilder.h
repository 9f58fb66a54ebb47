#pragma once

#include <QString>

// The make-up of a generated library.
struct LibraryShape {
  int Files = 100000;
  int Folders = 300;
  int Cameras = 6;
  int Albums = 12;
  int FilesPerAlbum = 2000;
  int ThumbBytes = 4096;
};

// Creates a library file at path with CreateLibraryDatabase and fills it with
// generated rows (folders, cameras, files with thumbnails, albums and their
// members) in one transaction. Settings.DatabaseFile and DatabasePassword are
// set to path and key; the library is left open in AppState.Database and
// connected. Raises on failure.
void BuildLibrary(const QString& path, const QString& key, const LibraryShape& shape);

// Folder of generated file number index (0-based) in a library of this shape,
// ending in "/".
QString GeneratedFolder(const LibraryShape& shape, int index);

// Name of generated file number index.
QString GeneratedFileName(int index);

// Points HOME, the XDG folders and TMPDIR at a new folder below base, so that a
// benchmark never touches the user's own settings. Call before QCoreApplication.
void UsePrivateHome(const QString& base);
