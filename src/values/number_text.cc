#include "values/number_text.h"

#include <cstddef>

namespace rolstat {
namespace {

// The digits of |n|, "-" in front when negative.
std::string SignedDigits(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

std::string PlainNumberText(int64_t n) {
  if (n < 0) return SignedDigits(n);
  // Appended rather than `" " + digits`, which g++ 12 at -O3 flags falsely
  // (-Wrestrict).
  std::string text = " ";
  text += SignedDigits(n);
  return text;
}

std::string PrintedNumberText(int64_t n) { return PlainNumberText(n) + " "; }

std::string FieldNumberText(int64_t n, int width) {
  const std::string t = SignedDigits(n);
  const size_t field = width > 0 ? static_cast<size_t>(width) : 0;
  if (t.size() > field) return "%" + t;
  return std::string(field - t.size(), ' ') + t;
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
