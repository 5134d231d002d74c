#pragma once
// A failure that is not a file error code: thrown where it happens and turned
// into the fatal-error screen by the run, once the run has armed that path.

#include <cstdint>
#include <limits>

namespace rolstat {

inline constexpr int kFieldOutsideRecord = 5;  // a field lies outside RecordBuffer
inline constexpr int kValueTooLarge = 6;       // a value does not fit its type

struct Failure {
  int number;
};

// Accumulations are checked: an overflow is failure 6. The 32-bit forms are
// for counts and positions; the 64-bit ones for the report's totals, which
// cannot overflow on any real board but are checked all the same.
inline int32_t CheckedAdd(int32_t a, int32_t b) {
  int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) throw Failure{kValueTooLarge};
  return sum;
}

inline int32_t CheckedMultiply(int32_t a, int32_t b) {
  int32_t product;
  if (__builtin_mul_overflow(a, b, &product)) throw Failure{kValueTooLarge};
  return product;
}

inline int64_t CheckedAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) throw Failure{kValueTooLarge};
  return sum;
}

inline int64_t CheckedMultiply(int64_t a, int64_t b) {
  int64_t product;
  if (__builtin_mul_overflow(a, b, &product)) throw Failure{kValueTooLarge};
  return product;
}

}  // namespace rolstat
