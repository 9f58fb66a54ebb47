#pragma once

#include <QByteArray>
#include <QString>

// File utilities shared by both programs. They report failure through their
// results (empty text, false), except the two whole-file reads, which raise.

// The temporary folder ($TMPDIR, else /tmp) ending in "/", or empty when it is
// not an existing folder.
QString GetTempFolder();

// Creates a new empty file "LS" + six unique characters in the temporary folder,
// readable and writable by its owner only; its full path, or empty on failure.
QString MakeTempFile();
// The same in the given folder (ending in "/").
QString MakeTempFile(const QString& folder);

// True when path names a regular file whose name does not begin with "." (hidden
// files, folders and special files count as missing).
bool FileExists(const QString& path);

// Deletes the file when FileExists; true when it was deleted.
bool DeleteFileIfExists(const QString& path);

// Renames the file when FileExists(oldPath); true when it was renamed. An
// existing file at newPath is left alone and the rename fails.
bool RenameFile(const QString& oldPath, const QString& newPath);

// True when anything exists at path: a folder, or a file of that name.
bool FolderExists(const QString& path);

// Creates every missing folder of FolderPart(path) from the root down, each
// readable, writable and searchable by its owner only (0700); folders that
// exist already are left as they are. The last component of path is taken as
// a file name. False on failure.
bool CreateFolderPath(const QString& path);

// The whole file; raises (error 513) when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// The same for a file expected to be small: raises when it holds more than
// maxBytes bytes, without reading more than that.
QByteArray ReadFileBytes(const QString& path, qint64 maxBytes);

// The whole file as UTF-8 text; raises (error 513) when it cannot be read.
QString ReadFileText(const QString& path);
