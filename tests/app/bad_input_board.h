#pragma once
// The board of the bad-input tests, in-process and of the real program.

#include <string>
#include <vector>

#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"
#include "support/small_board.h"

namespace rolstat {

// Every number up to 999 is in range. Conferences 0 to 3 have records, all
// with messages; higher ones lie past the end of the description file and
// report empty. So whatever is selected, the run completes.
inline board::Board AnyNumberBoard() {
  const std::vector<board::MessageHeader> messages = {
      {.number = 5, .date = board::DayNumberOf(1993, 4, 1)}};
  SmallBoard room{.name = "Open Door",
                  .highest_conference = 999,
                  .conference = 0,
                  .description = "Room 0",
                  .messages = messages,
                  .users = {{.name = "Eve Moss", .joined = {0, 1, 2, 3}, .last_read = {{2, 5}}}},
                  .user_record_size = 1024};
  for (int number = 1; number <= 3; ++number) {
    room.other_conferences.push_back(
        Conference(number, "Room " + std::to_string(number), messages));
  }
  return room.Build();
}

}  // namespace rolstat
