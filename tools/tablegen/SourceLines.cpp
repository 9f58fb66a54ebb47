/*
 * Splits table sources into lines and classifies them for the parsers.
 */
#include "SourceLines.h"

#include <cctype>

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";
// Nine digits reach at most 999999999, which fits a 32-bit unsigned long, so a checked id can be
// converted without overflow.
constexpr std::size_t kMaxIdDigits = 9;

}  // namespace

std::vector<std::string> SplitSourceLines(const std::string& source) {
  std::vector<std::string> lines;
  std::size_t start = source.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
  // The <= yields a last line even when nothing follows the final line end: "a\n" gives "a" and an
  // empty line, and an empty source gives one empty line.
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

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsBlankOrComment(const std::string& line) {
  const std::string trimmed = TrimBlanks(line);
  return trimmed.empty() || trimmed.rfind("//", 0) == 0;
}

bool IsDecimalId(const std::string& text) {
  if (text.empty() || text.size() > kMaxIdDigits) {
    return false;
  }
  for (const char c : text) {
    // The cast is needed because isdigit is undefined for negative values, which bytes above 0x7F
    // can be as char.
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}
