#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace rolstat {
namespace {

// Room for the digits of any int64_t and its sign.
using DigitRoom = std::array<char, 20>;

// The digits of |n|, "-" in front when negative, written into `room`. Built
// without a string of its own: the scans write a figure for every record.
std::string_view SignedDigits(int64_t n, DigitRoom& room) {
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  char* const end = room.data() + room.size();
  char* first = end;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) *--first = '-';
  return std::string_view(first, static_cast<size_t>(end - first));
}

}  // namespace

std::string PlainNumberText(int64_t n) {
  DigitRoom room;
  const std::string_view digits = SignedDigits(n, room);
  if (n < 0) return std::string(digits);
  std::string text(1, ' ');
  text += digits;
  return text;
}

std::string PrintedNumberText(int64_t n) { return PlainNumberText(n) + " "; }

std::string ZeroPaddedNumberText(int64_t n, int width) {
  DigitRoom room;
  std::string_view digits = SignedDigits(n, room);
  if (n < 0) digits.remove_prefix(1);
  const size_t field = static_cast<size_t>(std::max(width, 0));
  if (digits.size() >= field) return std::string(digits.substr(digits.size() - field));
  std::string text(field - digits.size(), '0');
  text += digits;
  return text;
}

ShortFieldText ShortFieldNumberText(int64_t n, int width) {
  DigitRoom room;
  const std::string_view t = SignedDigits(n, room);
  const size_t field = static_cast<size_t>(std::clamp(width, 0, kShortFieldWidth));
  ShortFieldText text;
  if (t.size() > field) {
    text.bytes[0] = '%';
    t.copy(text.bytes + 1, t.size());
    text.size = 1 + t.size();
    return text;
  }
  std::fill(text.bytes, text.bytes + (field - t.size()), ' ');
  t.copy(text.bytes + (field - t.size()), t.size());
  text.size = field;
  return text;
}

std::string FieldNumberText(int64_t n, int width) {
  std::string text(ShortFieldNumberText(n, width));
  // Wider fields than the short form holds are only ever padded further.
  if (width > kShortFieldWidth) text.insert(0, static_cast<size_t>(width - kShortFieldWidth), ' ');
  return text;
}

GroupedText GroupedNumberChars(int64_t n) {
  DigitRoom room;
  const std::string_view s = SignedDigits(n, room);
  // Commas between groups of three, counted from the right: 20 characters
  // and 6 commas at most.
  char grouped[32];
  size_t size = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && (s.size() - i) % 3 == 0) grouped[size++] = ',';
    grouped[size++] = s[i];
  }
  // The last 13 characters, blanks in front of a shorter text.
  GroupedText text;
  const size_t kept = std::min(size, kGroupedWidth);
  std::fill(text.bytes, text.bytes + (kGroupedWidth - kept), ' ');
  std::copy(grouped + (size - kept), grouped + size, text.bytes + (kGroupedWidth - kept));
  return text;
}

std::string GroupedNumberText(int64_t n) { return std::string(GroupedNumberChars(n)); }

}  // namespace rolstat
