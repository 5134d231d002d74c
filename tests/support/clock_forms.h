#pragma once
// What every host's clock must give: the seconds of the local day, the date
// as MM-DD-YYYY and the time as HH:MM:SS, all of the same moment.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/clock.h"

namespace rolstat {

inline void ExpectTheLocalTimeInItsForms(Clock& clock) {
  const double seconds = clock.ClockSeconds();
  const std::string time = clock.TimeText();
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
  EXPECT_TRUE(std::regex_match(clock.DateText(),
                               std::regex("(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{4}")))
      << clock.DateText();
  ASSERT_TRUE(std::regex_match(time, std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]")))
      << time;
  // The text names the second the seconds count (or the next one, read a
  // moment later; a day's end wraps).
  const int text_seconds = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
                           std::stoi(time.substr(6, 2));
  const int gap = (text_seconds - static_cast<int>(seconds) + 86400) % 86400;
  EXPECT_LE(gap, 1) << time << " against " << seconds;
}

}  // namespace rolstat
