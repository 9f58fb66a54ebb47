#pragma once

#include <string>
#include <vector>

// A readable text table: UTF-8, one entry per line "<decimal id>|<text>",
// blank lines and lines starting with "//" allowed, LF or CR LF line ends.
// The text stands as written (a backslash followed by "n" stays two characters).
struct TextTableEntry {
  unsigned long Id = 0;
  std::string Text;
};

struct TextTableError {
  int Line = 0;
  std::string Message;
};

// Parses a source; returns false and fills error for a line without "|", an id
// that is not a decimal number, a repeated id, text that is not UTF-8, or a
// table without entries.
bool ParseTextTableSource(const std::string& source, std::vector<TextTableEntry>& entries, TextTableError& error);

// The table the program embeds: per entry the decimal id, "|", the text's bytes
// combined with the scramble key and written as two upper-case hexadecimal digits
// each, and CR LF (after the last line too).
std::string ScrambleTextTable(const std::vector<TextTableEntry>& entries);
