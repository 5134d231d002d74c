#pragma once
// A failure that is not a file error code: thrown where it happens and turned
// into the fatal-error screen by the run, once the run has armed that path.

#include <concepts>
#include <cstdint>
#include <limits>

namespace rolstat {

inline constexpr int kFieldOutsideRecord = 5;  // a field lies outside RecordBuffer
inline constexpr int kValueTooLarge = 6;       // a value does not fit its type
inline constexpr int kOutOfMemory = 7;         // memory for the run ran out

struct Failure {
  int number;
  // A failure of the report file itself, which the line for whoever started
  // the run then names with its cause.
  bool of_report = false;
};

// Accumulations are checked: an overflow is failure 6. 32 bits for counts
// and positions; 64 for the report's totals, which no real board can
// overflow but which are checked all the same. Both operands have the one
// type, so nothing is narrowed on the way.
// Laid out by hand: clang-format 14 runs a requires clause into the line.
// clang-format off
template <typename T>
  requires std::same_as<T, int32_t> || std::same_as<T, int64_t>
T CheckedAdd(T a, T b) {
  T sum;
  if (__builtin_add_overflow(a, b, &sum)) throw Failure{kValueTooLarge};
  return sum;
}

template <typename T>
  requires std::same_as<T, int32_t> || std::same_as<T, int64_t>
T CheckedMultiply(T a, T b) {
  T product;
  if (__builtin_mul_overflow(a, b, &product)) throw Failure{kValueTooLarge};
  return product;
}
// clang-format on

}  // namespace rolstat
