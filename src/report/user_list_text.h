#pragma once
// One entry of the user list as the list writes it. Inline, as there is
// one for every joined user: the scan makes each straight into the report.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "values/number_text.h"

namespace rolstat {

inline constexpr size_t kUserNameColumn = 25;
// The most an entry and what follows it take: the name, three blanks, "%"
// with a sign and ten digits at most, and eight blanks at most.
inline constexpr size_t kMostUserListText = kUserNameColumn + 3 + 12 + 8;

namespace user_list_text {

// Two digits at a time.
inline constexpr auto kPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two digits of `n` (0..99) at `at`.
inline void PutPair(char* at, uint32_t n) { std::memcpy(at, &kPairs[2 * n], 2); }

// A last-read number as FieldNumberText writes it in 4 positions, at `at`,
// over blanks; gives the end. A stored word has at most five digits: those
// are written here in fixed steps, anything else as the number texts
// write it.
inline char* PutLastRead(int32_t n, char* at) {
  if (n < 0 || n > 99999) {
    const ShortFieldText number = ShortFieldNumberText(n, 4);
    return std::copy_n(number.bytes, number.size, at);
  }
  const auto value = static_cast<uint32_t>(n);
  // Five digits are too wide for 4 positions, so they follow a "%".
  if (value > 9999) {
    const uint32_t rest = value % 10000;
    at[0] = '%';
    at[1] = static_cast<char>('0' + value / 10000);
    PutPair(at + 2, rest / 100);
    PutPair(at + 4, rest % 100);
    return at + 6;
  }
  // Right-aligned: the pairs' leading zeros stay blank.
  const uint32_t high = value / 100;
  PutPair(at + 2, value % 100);
  if (value < 10) at[2] = ' ';
  if (high != 0) {
    PutPair(at, high);
    if (high < 10) at[0] = ' ';
  }
  return at + 4;
}

// Copies `size` bytes, at most 32, in two copies of a fixed size that
// overlap as they must: a call of memcpy costs more than the copy.
inline void PutShortText(char* at, const char* text, size_t size) {
  auto copy_ends = [&](auto width) {
    std::memcpy(at, text, width);
    std::memcpy(at + size - width, text + size - width, width);
  };
  if (size >= 16) {
    copy_ends(std::integral_constant<size_t, 16>());
  } else if (size >= 8) {
    copy_ends(std::integral_constant<size_t, 8>());
  } else if (size >= 4) {
    copy_ends(std::integral_constant<size_t, 4>());
  } else {
    for (size_t i = 0; i < size; ++i) at[i] = text[i];
  }
}

}  // namespace user_list_text

// The entry: the name brought to 25 characters by its stored length byte,
// three blanks and the last-read number, then the line's end after the
// second entry of a line, eight blanks after the first. Made at `at`,
// which has room for kMostUserListText bytes; gives its end. `name` is a
// decoded user name, at most 25 characters (any more are left out).
inline char* PutUserListText(char* at, std::string_view name, int name_length, int32_t last_read,
                             bool ends_line) {
  // Blanks first, as many as the entry and what follows it can take (one
  // store of a fixed size), then the name and the number over them.
  std::memset(at, ' ', kMostUserListText);
  const size_t copied = std::min(name.size(), kUserNameColumn);
  user_list_text::PutShortText(at, name.data(), copied);
  // Padded by the length byte, not by the text: a name cut short by its
  // record's end is not padded to the full width.
  size_t padded = copied;
  if (name_length < static_cast<int>(kUserNameColumn)) {
    padded += std::min(kUserNameColumn - static_cast<size_t>(std::max(name_length, 0)),
                       kUserNameColumn - copied);
  }
  char* const after = user_list_text::PutLastRead(last_read, at + padded + 3);
  if (ends_line) {
    std::memcpy(after, "\r\n", 2);
    return after + 2;
  }
  return after + 8;
}

}  // namespace rolstat
