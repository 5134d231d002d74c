#include "platform/posix/posix_clock.h"

#include <gtest/gtest.h>

#include <regex>

namespace rolstat {
namespace {

TEST(PosixClock, GivesTheLocalTimeInItsForms) {
  PosixClock clock;
  const double seconds = clock.ClockSeconds();
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
  EXPECT_TRUE(std::regex_match(clock.DateText(), std::regex("(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{4}")))
      << clock.DateText();
  EXPECT_TRUE(std::regex_match(clock.TimeText(), std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]")))
      << clock.TimeText();
}

}  // namespace
}  // namespace rolstat
