#pragma once

#include <string>
#include <vector>

// Line handling shared by the readable sources of resources/text: UTF-8 with
// an optional byte order mark, LF or CR LF line ends.

// The lines of a source without their line ends and without a leading byte
// order mark.
std::vector<std::string> SplitSourceLines(const std::string& source);

// The text without leading and trailing spaces and tabs.
std::string TrimBlanks(const std::string& text);

// True for a line that is blank or starts with "//" after its blanks.
bool IsBlankOrComment(const std::string& line);

// True for one to nine decimal digits, the form of every table id.
bool IsDecimalId(const std::string& text);
