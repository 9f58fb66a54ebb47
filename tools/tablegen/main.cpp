// tablegen <source.txt> <output>
// Turns a readable text table into the scrambled form the program embeds.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tablegen <source.txt> <output>\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  std::string source;
  if (!ReadWholeFile(sourcePath, source)) {
    std::cerr << sourcePath << ": cannot read\n";
    return 1;
  }
  std::vector<TextTableEntry> entries;
  TextTableError error;
  if (!ParseTextTableSource(source, entries, error)) {
    std::cerr << sourcePath << ":" << error.Line << ": " << error.Message << "\n";
    return 1;
  }
  if (!WriteWholeFile(outputPath, ScrambleTextTable(entries))) {
    std::remove(outputPath.c_str());
    std::cerr << outputPath << ": cannot write\n";
    return 1;
  }
  return 0;
}
