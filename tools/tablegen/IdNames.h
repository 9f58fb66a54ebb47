#pragma once

#include <string>
#include <vector>

#include "TextTableSource.h"

// The names of the table ids the program uses (resources/text/names.txt): one
// per line, "<kind> <decimal id> <Name>", the kind "text" for an entry of the
// language tables or "const" for one of the constant table, the name a letter
// and then letters and digits, starting upper-case. Blank lines and lines
// starting with "//" are allowed.
enum class IdKind { Text, Const };

struct IdName {
  IdKind Kind = IdKind::Text;
  unsigned long Id = 0;
  std::string Name;
  int Line = 0;
};

// Parses a names source; returns false and fills error for a line of another
// form, or for a name or an id declared twice within one kind.
bool ParseIdNames(const std::string& source, std::vector<IdName>& names, TextTableError& error);

// A table the names must agree with; errors call it by its label.
struct IdTable {
  IdKind Kind = IdKind::Text;
  std::string Label;
  std::vector<TextTableEntry> Entries;
};

// Returns false and fills error, at the name's line, for the first name whose
// id is missing from a table of its kind.
bool CheckIdNames(const std::vector<IdName>& names, const std::vector<IdTable>& tables, TextTableError& error);

// The C++ header the program includes: namespace TextId for the text names,
// namespace ConstId for the constant names, one "inline constexpr int" each, in
// the order of the source.
std::string IdNamesHeader(const std::vector<IdName>& names);
