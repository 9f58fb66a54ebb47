/*
 * Searches and parses text byte by byte with ASCII rules alone, so results do not depend on the
 * locale. A search jumps between possible first letters and compares the whole needle only there.
 * Number parsing has two stages: a scanner copies the leading number without its blanks, then
 * std::from_chars converts that copy. Nothing is kept between calls, and trimmed results are views
 * into the caller's text.
 */
#include "metadata/MetadataText.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Collects the characters of the leading number, blanks removed.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  // Meant for one call per scanner, since position_ and digits_ carry on from where they stopped.
  // "- 12.5 kg" gives "-12.5"; a lone sign or point may be returned too, so found decides whether
  // the result is a number.
  std::string Scan(bool& found) {
    if (Peek() == '+' || Peek() == '-') {
      Take();
    }
    const std::size_t integerDigits = TakeDigits();
    std::size_t fractionDigits = 0;
    if (Peek() == '.') {
      Take();
      fractionDigits = TakeDigits();
    }
    found = integerDigits + fractionDigits > 0;
    if (found && (Peek() == 'e' || Peek() == 'E')) {
      TakeExponent();
    }
    return digits_;
  }

 private:
  // Skips blanks before looking, which also puts position_ on the character that Take copies. Take
  // has no bounds check, so it may follow only a Peek that matched a real character.
  char Peek() {
    while (position_ < text_.size() && IsBlank(text_[position_])) {
      ++position_;
    }
    return position_ < text_.size() ? text_[position_] : '\0';
  }

  void Take() {
    digits_.push_back(text_[position_]);
    ++position_;
  }

  std::size_t TakeDigits() {
    std::size_t count = 0;
    while (IsDigit(Peek())) {
      Take();
      ++count;
    }
    return count;
  }

  // An exponent counts only when digits follow it.
  void TakeExponent() {
    const std::size_t savedPosition = position_;
    const std::size_t savedLength = digits_.size();
    Take();
    if (Peek() == '+' || Peek() == '-') {
      Take();
    }
    if (TakeDigits() == 0) {
      // Takes back the "e" and any sign, so "5 em" still yields "5".
      position_ = savedPosition;
      digits_.resize(savedLength);
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::string digits_;
};

}  // namespace

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
  // Testing from first keeps the subtraction from wrapping around.
  if (from > text.size() || needle.size() > text.size() - from) {
    return std::string_view::npos;
  }
  if (needle.empty()) {
    return from;
  }
  // Candidates start with the needle's first letter in either case; finding
  // them a character at a time keeps the search over a whole block fast.
  const char lower = LowerAscii(needle.front());
  const char upper = UpperAscii(needle.front());
  std::size_t nextLower = text.find(lower, from);
  // A first character without case, such as "<", needs only one search; npos is the largest value,
  // so std::min then picks the other index.
  std::size_t nextUpper = lower == upper ? std::string_view::npos : text.find(upper, from);
  while (true) {
    const std::size_t at = std::min(nextLower, nextUpper);
    if (at == std::string_view::npos || needle.size() > text.size() - at) {
      return std::string_view::npos;
    }
    if (EqualIgnoringCase(text.substr(at, needle.size()), needle)) {
      return at;
    }
    // Only the index just tried moves on; the other still marks an untested candidate.
    if (at == nextLower) {
      nextLower = text.find(lower, at + 1);
    } else {
      nextUpper = text.find(upper, at + 1);
    }
  }
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

double LeadingNumber(std::string_view text, bool& found) {
  const std::string number = NumberScanner(text).Scan(found);
  if (!found) {
    return 0.0;
  }
  // from_chars takes no leading "+".
  const char* first = number.data() + (number.front() == '+' ? 1 : 0);
  double value = 0.0;
  const auto result = std::from_chars(first, number.data() + number.size(), value);
  // A number outside the range of double, such as "1e999", gives 0 while found stays true.
  return result.ec == std::errc() ? value : 0.0;
}

double LeadingNumber(std::string_view text) {
  bool found = false;
  return LeadingNumber(text, found);
}
