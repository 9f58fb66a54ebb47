#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

class QMimeData;

// The format beside the drag text that names the library whose file ids the
// text holds. Another program (another Lumenstack with another library
// included) cannot be told apart by the text alone.
inline constexpr char kLibraryDragFormat[] = "application/x-lumenstack-library";

// The text a browser puts on a drag of library files: the decimal number of
// the window that started it, "|", and the decimal file ids joined by ","
// (window 812 dragging files 7 and 9 gives "812|7,9").
QString MakeDragText(std::uint64_t source, const std::vector<std::int32_t>& fileIds);

// The number before the first "|", read as far as it is decimal digits (0 when
// it starts with none); false when the text holds no "|".
bool ReadDragSource(const QString& text, std::uint64_t& source);

// The ids after the first "|" that read as numbers above 0, in their order;
// empty when the text holds no "|" or nothing follows it.
std::vector<std::int32_t> ReadDragFileIds(const QString& text);

// The one file id of a drag: the part after the first "|" read as a number
// when it is a single element (no ",") above 0; 0 for anything else, two or
// more ids included.
std::int32_t ReadSingleDragFileId(const QString& text);

// What identifies a library file on a drag: the SHA-256 of its canonical path,
// in hex, so that the path itself does not travel with the drag. Two programs
// with the same library file open give the same identity.
QByteArray LibraryDragIdentity(const QString& libraryPath);

// Puts the drag text and the identity of the library on the data.
void SetLibraryDragData(QMimeData& data, const QString& text, const QString& libraryPath);

// True when the data carries drag text and the identity of this library file:
// the ids of any other drag (another library, a text from elsewhere) are not
// this library's.
bool IsDragOfLibrary(const QMimeData& data, const QString& libraryPath);
