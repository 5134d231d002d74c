#pragma once
// The framed screen's rows as text, and UTF-8 checks, for the end-to-end
// tests.

#include <string>

namespace rolstat {

// Characters of the Basic Multilingual Plane (all that the screen holds) as UTF-8.
std::string Utf8(const std::u32string& text);

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points above U+10FFFF.
bool IsUtf8(const std::string& bytes);

// A row of the frame: the side bars, `text` from `column` on, and column 80
// blank; its first `columns` cells.
std::string Inside(int column, const std::u32string& text, int columns = 80);

// A rule of the frame from corner `left` to corner `right`, column 80 blank.
std::string Rule(char32_t left, char32_t right, int columns = 80);

std::string WithoutTrailingBlanks(std::string line);

}  // namespace rolstat
