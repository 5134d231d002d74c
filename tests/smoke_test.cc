/*
 * Checks that a checked sum may reach 2147483647 and that one more throws a Failure numbered 6.
 */
#include <gtest/gtest.h>
#include "errors/failure.h"

namespace rolstat {
TEST(CheckedAdd, OverflowIsFailureSix) {
  EXPECT_EQ(CheckedAdd(2147483646, 1), 2147483647);
  try { CheckedAdd(2147483647, 1); FAIL(); } catch (const Failure& f) { EXPECT_EQ(f.number, 6); }
}
}
