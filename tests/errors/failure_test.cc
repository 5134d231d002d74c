#include "errors/failure.h"

#include <gtest/gtest.h>

namespace rolstat {
namespace {

int FailureOf(int32_t (*operation)(int32_t, int32_t), int32_t a, int32_t b) {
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
  EXPECT_EQ(CheckedMultiply(4194303, 512), 2147483136);
  EXPECT_EQ(FailureOf(CheckedMultiply, 4194304, 512), kValueTooLarge);
  EXPECT_EQ(FailureOf(CheckedMultiply, 65536, 32768), kValueTooLarge);
}

}  // namespace
}  // namespace rolstat
