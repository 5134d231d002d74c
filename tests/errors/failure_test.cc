/*
 * Holds checked addition and multiplication to the exact edge of their result type, with a helper
 * that turns a thrown Failure into a number to compare.
 */
#include "errors/failure.h"

#include <gtest/gtest.h>

namespace rolstat {
namespace {

// Gives 0 when nothing was thrown; the result itself is dropped.
template <typename T>
int FailureOf(T (*operation)(T, T), T a, T b) {
  try {
    operation(a, b);
  } catch (const Failure& failure) {
    return failure.number;
  }
  return 0;
}

TEST(CheckedArithmetic, LargestValuePassesOneMoreIsFailureSix) {
  EXPECT_EQ(CheckedAdd(2147483646, 1), 2147483647);
  EXPECT_EQ(FailureOf(CheckedAdd, 2147483647, 1), kValueTooLarge);
  // 4194303 * 512 is 511 below the largest value; one more 512 makes 2147483648, one past it.
  EXPECT_EQ(CheckedMultiply(4194303, 512), 2147483136);
  EXPECT_EQ(FailureOf(CheckedMultiply, 4194304, 512), kValueTooLarge);
  EXPECT_EQ(FailureOf(CheckedMultiply, 65536, 32768), kValueTooLarge);
}

TEST(CheckedArithmetic, SixtyFourBitFormsFailAtTheirOwnEdge) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  // What passes 32 bits is no failure here.
  EXPECT_EQ(CheckedAdd(int64_t{2147483647}, int64_t{1}), int64_t{2147483648});
  EXPECT_EQ(CheckedMultiply(int64_t{65536}, int64_t{32768}), int64_t{2147483648});
  // T is named because kLargest and the plain 1 would deduce different types.
  EXPECT_EQ(FailureOf<int64_t>(CheckedAdd, kLargest, 1), kValueTooLarge);
  EXPECT_EQ(FailureOf<int64_t>(CheckedMultiply, kLargest / 100 + 1, 100), kValueTooLarge);
}

}  // namespace
}  // namespace rolstat
