#include "values/number_text.h"

#include <cstdlib>

namespace rolstat {
namespace {

// The digits of |n|, "-" in front when negative.
std::string SignedDigits(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

std::string PlainNumberText(int64_t n) {
  return n < 0 ? SignedDigits(n) : " " + SignedDigits(n);
}

std::string PrintedNumberText(int64_t n) { return PlainNumberText(n) + " "; }

std::string FieldNumberText(int64_t n, int width) {
  std::string t = SignedDigits(n);
  if (t.size() > static_cast<size_t>(width)) return "%" + t;
  return std::string(width - t.size(), ' ') + t;
}

std::string GroupedNumberText(int64_t n) {
  std::string s = SignedDigits(n);
  std::string grouped;
  // Commas between groups of three, counted from the right.
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && (s.size() - i) % 3 == 0) grouped += ',';
    grouped += s[i];
  }
  if (grouped.size() >= 13) return grouped.substr(grouped.size() - 13);
  return std::string(13 - grouped.size(), ' ') + grouped;
}

}  // namespace rolstat
