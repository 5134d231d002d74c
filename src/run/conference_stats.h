#pragma once

#include <cstdint>
#include <string>

namespace rolstat {

// The results for the selected conference, filled by the message-base scan
// and the user-selection scan and written out by the report. The two totals
// are 64-bit: joined users x highest number passes 32 bits on a large board
// (32,768 users at 65,535).
struct ConferenceStats {
  std::string Description;
  int32_t ActiveCount = 0;
  int32_t LowestNumber = 0;
  int32_t HighestNumber = 0;
  int32_t OldestDate = 0;
  int32_t NewestDate = 0;
  std::string OldestDateText;
  std::string NewestDateText;
  int32_t UsersRead = 0;
  int32_t JoinedCount = 0;
  int32_t IgnoringCount = 0;
  int64_t TotalLastRead = 0;
  int64_t TotalHigh = 0;
};

}  // namespace rolstat
