#pragma once

#include <cstdint>
#include <vector>

#include <QString>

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
