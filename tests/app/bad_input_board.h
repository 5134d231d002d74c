#pragma once
// The board of the bad-input tests, in-process and of the real program.

#include <string>

#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"

namespace rolstat {

// Every number up to 999 is in range. Conferences 0 to 3 have records, all
// with messages; higher ones lie past the end of the description file and
// report empty. So whatever is selected, the run completes.
inline board::Board AnyNumberBoard() {
  board::Board b;
  b.config = {.board_name = "Open Door", .user_path = "USERS\\", .max_conference = 999};
  for (int number = 0; number <= 3; ++number) {
    board::ConferenceEntry conf{.number = number,
                                .description = "Room " + std::to_string(number),
                                .message_path = "MSGS\\"};
    conf.messages = {{.number = 5, .date = board::DayNumberOf(1993, 4, 1)}};
    b.conferences.push_back(conf);
  }
  b.users.record_size = 1024;
  b.users.users = {{.name = "Eve Moss", .joined = {0, 1, 2, 3}, .last_read = {{2, 5}}}};
  return b;
}

}  // namespace rolstat
