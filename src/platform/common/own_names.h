#pragma once
// The names of the program's own beside a report, which every host side
// gives the report's new file for the instant before it takes the report's
// name: "." and the report's name, ".", then the maker's process number,
// "-" and two more numbers (".CONF007.RPT.4242-0-81723"). What a run that
// was killed there left is found again by this pattern, and by it only.

#include <cstdint>
#include <string>
#include <string_view>

namespace rolstat {

// The name of the program's own for a new file of the report `name`, made
// by process `maker` at its `attempt`; `mark` (its last six digits) tells
// apart two names of one process and attempt.
template <typename Char>
std::basic_string<Char> OwnNameFor(std::basic_string_view<Char> name, uint64_t maker,
                                   uint64_t attempt, uint64_t mark) {
  std::basic_string<Char> own(1, Char('.'));
  own += name;
  const auto append = [&own](Char separator, uint64_t number) {
    Char digits[20];
    size_t count = 0;
    do {
      digits[count++] = static_cast<Char>(Char('0') + number % 10);
      number /= 10;
    } while (number != 0);
    own += separator;
    while (count > 0) own += digits[--count];
  };
  append(Char('.'), maker);
  append(Char('-'), attempt);
  append(Char('-'), mark % 1000000);
  return own;
}

// The process number of the maker of `entry`, a name of the program's own
// for a file of the report `name`; 0 when `entry` is no such name. Digits
// only, each number of at most ten, so that none can overflow.
template <typename Char>
uint64_t OwnNameMaker(std::basic_string_view<Char> entry, std::basic_string_view<Char> name) {
  const auto take_char = [&entry](Char c) {
    if (entry.empty() || entry.front() != c) return false;
    entry.remove_prefix(1);
    return true;
  };
  const auto take_number = [&entry](uint64_t& number) {
    size_t digits = 0;
    number = 0;
    while (digits < entry.size() && entry[digits] >= Char('0') && entry[digits] <= Char('9')) {
      if (digits == 10) return false;
      number = number * 10 + static_cast<uint64_t>(entry[digits] - Char('0'));
      ++digits;
    }
    entry.remove_prefix(digits);
    return digits > 0;
  };
  if (!take_char(Char('.')) || !entry.starts_with(name)) return 0;
  entry.remove_prefix(name.size());
  uint64_t maker = 0;
  uint64_t attempt = 0;
  uint64_t mark = 0;
  if (!take_char(Char('.')) || !take_number(maker) || !take_char(Char('-')) ||
      !take_number(attempt) || !take_char(Char('-')) || !take_number(mark) || !entry.empty()) {
    return 0;
  }
  return maker;
}

}  // namespace rolstat
