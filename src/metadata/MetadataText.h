#pragma once

#include <cstddef>
#include <string_view>

// Text helpers for the byte-oriented metadata searches (one character per byte).

// c upper-cased when it is an ASCII letter.
char UpperAscii(char c);

// Position of needle in text at or after from, compared without regard to
// ASCII letter case; npos when absent.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// text without blanks (spaces, tabs, line ends) at either end.
std::string_view TrimBlanks(std::string_view text);

// The number at the start of text, read with "." as the decimal point whatever
// the regional settings, skipping blanks: an optional sign, digits, a fraction
// and an exponent. found tells whether the text started with a number; the
// value is 0 when it did not.
double LeadingNumber(std::string_view text, bool& found);
double LeadingNumber(std::string_view text);
