// tablegen <source.txt> <output>
//   Turns a readable text table into the scrambled form the program embeds.
// tablegen --ids <names.txt> <en.txt> <fr.txt> <const.txt> <output.h>
//   Writes the header of named text and constant ids, after checking that every
//   named text id is in both language tables and every named constant id in the
//   constant table. An unchanged header is left untouched, so that a new wording
//   in a table does not rebuild the code that includes it.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "IdNames.h"
#include "TextTableSource.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return false;
  }
  std::ostringstream buffer;
  buffer << file.rdbuf();
  contents = buffer.str();
  return !file.bad();
}

bool WriteWholeFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << contents;
  file.close();
  if (!file) {
    std::remove(path.c_str());
    std::cerr << path << ": cannot write\n";
    return false;
  }
  return true;
}

// Reads a source file and hands it to a parser; reports a failure as
// "<path>:<line>: <message>".
template <typename Parsed, typename Parser>
bool ParseFile(const std::string& path, Parser parse, Parsed& parsed) {
  std::string source;
  if (!ReadWholeFile(path, source)) {
    std::cerr << path << ": cannot read\n";
    return false;
  }
  TextTableError error;
  if (!parse(source, parsed, error)) {
    std::cerr << path << ":" << error.Line << ": " << error.Message << "\n";
    return false;
  }
  return true;
}

int ScrambleTable(const std::string& sourcePath, const std::string& outputPath) {
  std::vector<TextTableEntry> entries;
  if (!ParseFile(sourcePath, ParseTextTableSource, entries)) {
    return 1;
  }
  return WriteWholeFile(outputPath, ScrambleTextTable(entries)) ? 0 : 1;
}

// The header for the names, or false when the names or a table are faulty.
bool BuildIdNamesHeader(const std::string& namesPath, std::vector<IdTable> tables, std::string& header) {
  std::vector<IdName> names;
  if (!ParseFile(namesPath, ParseIdNames, names)) {
    return false;
  }
  for (IdTable& table : tables) {
    if (!ParseFile(table.Label, ParseTextTableSource, table.Entries)) {
      return false;
    }
  }
  TextTableError error;
  if (!CheckIdNames(names, tables, error)) {
    std::cerr << namesPath << ":" << error.Line << ": " << error.Message << "\n";
    return false;
  }
  header = IdNamesHeader(names);
  return true;
}

int WriteIdNames(const std::string& namesPath, const std::vector<IdTable>& tables, const std::string& outputPath) {
  std::string header;
  if (!BuildIdNamesHeader(namesPath, tables, header)) {
    // A header that no longer matches its sources must not outlive the failure.
    std::remove(outputPath.c_str());
    return 1;
  }
  std::string existing;
  if (ReadWholeFile(outputPath, existing) && existing == header) {
    return 0;
  }
  return WriteWholeFile(outputPath, header) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    return ScrambleTable(argv[1], argv[2]);
  }
  if (argc == 7 && std::strcmp(argv[1], "--ids") == 0) {
    return WriteIdNames(
        argv[2], {{IdKind::Text, argv[3], {}}, {IdKind::Text, argv[4], {}}, {IdKind::Const, argv[5], {}}}, argv[6]);
  }
  std::cerr << "usage: tablegen <source.txt> <output>\n"
               "       tablegen --ids <names.txt> <en.txt> <fr.txt> <const.txt> <output.h>\n";
  return 2;
}
