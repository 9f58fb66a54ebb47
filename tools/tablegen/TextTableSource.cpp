/*
 * Turns a readable table into entries and writes entries out in scrambled form. Parsing stops at
 * the first faulty line and leaves its number and reason in the error.
 */
#include "TextTableSource.h"

#include <set>

#include "SourceLines.h"
#include "core/TextScrambleKey.h"

namespace {

// Length of the UTF-8 sequence starting with this byte, 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 would encode ASCII in two bytes,
  // and anything above 0xF4 lies beyond the Unicode range.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    // Checking the length first keeps the loop below from reading past the end when a sequence is
    // cut off.
    if (length == 0 || i + length > text.size()) {
      return false;
    }
    for (std::size_t j = i + 1; j < i + length; ++j) {
      if ((static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

}  // namespace

bool ParseTextTableSource(const std::string& source, std::vector<TextTableEntry>& entries, TextTableError& error) {
  std::set<unsigned long> seen;
  const std::vector<std::string> lines = SplitSourceLines(source);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (IsBlankOrComment(line)) {
      continue;
    }
    error.Line = static_cast<int>(index + 1);
    // Only the first bar separates, so "12|a|b" gives id 12 and text "a|b". Blanks are trimmed
    // from the id but kept in the text.
    const auto bar = line.find('|');
    if (bar == std::string::npos) {
      error.Message = "missing \"|\" between id and text";
      return false;
    }
    const std::string id = TrimBlanks(line.substr(0, bar));
    if (!IsDecimalId(id)) {
      error.Message = "id \"" + id + "\" is not a decimal number";
      return false;
    }
    TextTableEntry entry{std::stoul(id), line.substr(bar + 1)};
    if (!seen.insert(entry.Id).second) {
      error.Message = "id " + id + " appears twice";
      return false;
    }
    if (!IsUtf8(entry.Text)) {
      error.Message = "text is not UTF-8";
      return false;
    }
    // Entries are appended without clearing the vector, and those read before a failure stay in
    // it.
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) {
    error = {0, "the table has no entries"};
    return false;
  }
  return true;
}

std::string ScrambleTextTable(const std::vector<TextTableEntry>& entries) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string table;
  for (const TextTableEntry& entry : entries) {
    table += std::to_string(entry.Id);
    table += '|';
    for (const char c : entry.Text) {
      // XOR with the same key undoes itself, so a reader can restore the bytes. Written as
      // hexadecimal digits, a scrambled byte cannot be mistaken for the bar or a line end.
      const auto byte = static_cast<unsigned char>(static_cast<unsigned char>(c) ^ kTextScrambleKey);
      table += kHex[byte >> 4];
      table += kHex[byte & 0x0F];
    }
    table += "\r\n";
  }
  return table;
}
