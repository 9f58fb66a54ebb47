#include "TextTableSource.h"

#include <cctype>
#include <set>

#include "core/TextScrambleKey.h"

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMaxIdDigits = 9;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDecimal(const std::string& text) {
  if (text.empty() || text.size() > kMaxIdDigits) {
    return false;
  }
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

// Length of the UTF-8 sequence starting with this byte, 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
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

std::vector<std::string> SplitLines(const std::string& source) {
  std::vector<std::string> lines;
  std::size_t start = source.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                          ? kByteOrderMark.size()
                          : 0;
  while (start <= source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string::npos) {
      end = source.size();
    }
    std::string line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool ParseTextTableSource(const std::string& source, std::vector<TextTableEntry>& entries,
                          TextTableError& error) {
  std::set<unsigned long> seen;
  const std::vector<std::string> lines = SplitLines(source);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.rfind("//", 0) == 0) {
      continue;
    }
    error.Line = static_cast<int>(index + 1);
    const auto bar = line.find('|');
    if (bar == std::string::npos) {
      error.Message = "missing \"|\" between id and text";
      return false;
    }
    const std::string id = Trim(line.substr(0, bar));
    if (!IsDecimal(id)) {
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
      const auto byte = static_cast<unsigned char>(static_cast<unsigned char>(c) ^ kTextScrambleKey);
      table += kHex[byte >> 4];
      table += kHex[byte & 0x0F];
    }
    table += "\r\n";
  }
  return table;
}
