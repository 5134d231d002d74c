#pragma once
// The four ways a number is written on screen and in the report.

#include <cstdint>
#include <string>

namespace rolstat {

// " 5", " 0", "-7": a sign position, then the digits.
std::string PlainNumberText(int64_t n);
// The plain text followed by one blank: " 57 ".
std::string PrintedNumberText(int64_t n);
// Right-aligned in `width` (4 or 5) positions; "%" and the digits when wider.
std::string FieldNumberText(int64_t n, int width);
// Comma-grouped and right-aligned in 13 characters; n >= 0.
std::string GroupedNumberText(int64_t n);

}  // namespace rolstat
