#pragma once
// How numbers are written on screen and in the report: the plain, printed,
// field and grouped texts, two of them also held in place for the scans'
// figures, and the conference code's zero-padded digits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rolstat {

// " 5", " 0", "-7": a sign position, then the digits.
std::string PlainNumberText(int64_t n);
// The plain text followed by one blank: " 57 ".
std::string PrintedNumberText(int64_t n);
// Right-aligned in `width` (4 or 5) positions; "%" and the digits when wider.
std::string FieldNumberText(int64_t n, int width);

// FieldNumberText for widths up to kShortFieldWidth, held in place rather
// than in a string: the message scan shows two figures for every message.
inline constexpr int kShortFieldWidth = 20;
struct ShortFieldText {
  char bytes[kShortFieldWidth + 1];  // "%", a sign and 19 digits at most
  size_t size;
  operator std::string_view() const { return std::string_view(bytes, size); }
};
// `width` above kShortFieldWidth is taken as kShortFieldWidth.
ShortFieldText ShortFieldNumberText(int64_t n, int width);
// The last `width` digits of |n|, zeros in front where it has fewer: the
// conference code, "007" for 7.
std::string ZeroPaddedNumberText(int64_t n, int width);
// Comma-grouped and right-aligned in 13 characters; n >= 0.
std::string GroupedNumberText(int64_t n);
// GroupedNumberText held in place rather than in a string: the user scan
// counts every record it reads.
inline constexpr size_t kGroupedWidth = 13;
struct GroupedText {
  char bytes[kGroupedWidth];
  operator std::string_view() const { return std::string_view(bytes, kGroupedWidth); }
};
GroupedText GroupedNumberChars(int64_t n);

}  // namespace rolstat
