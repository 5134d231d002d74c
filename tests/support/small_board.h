#pragma once
// A small board for tests: one conference with a few messages and users,
// every field a default that a test overrides by name where the value
// matters to it, and the parts such boards are made of. Message paths are
// "MSGS\", the user path "USERS\".

#include <cstdint>
#include <string>
#include <vector>

#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"

namespace rolstat {

// A conference with a message path, so that its message file is written.
board::ConferenceEntry Conference(int number, std::string description,
                                  std::vector<board::MessageHeader> messages = {});

// Messages `first` to `last`, a day apart from `first_date`; with
// `text_block_every` > 0 a text block follows each message whose number is
// a multiple of it.
std::vector<board::MessageHeader> NumberedMessages(int first, int last, int32_t first_date,
                                                   int text_block_every = 0);

// A user joined to `conference` who has read up to `last_read` there.
board::UserEntry Reader(std::string name, int conference, int last_read);

// `count` readers of `conference` named "<prefix> 0", "<prefix> 1", ...,
// who have read `first_read`, `first_read + read_step`, ...
std::vector<board::UserEntry> NumberedReaders(const std::string& prefix, int count, int conference,
                                              int first_read, int read_step = 1);

struct SmallBoard {
  std::string name = "Night Owl";
  int highest_conference = 9;
  int conference = 3;
  std::string description = "Chess";
  std::vector<board::MessageHeader> messages = {
      {.number = 10, .date = board::DayNumberOf(1993, 5, 1)},
      {.number = 11, .date = board::DayNumberOf(1993, 5, 2)}};
  // Joined to conference 3: a test that moves the conference names its users.
  std::vector<board::UserEntry> users = {Reader("Ann Lee", 3, 11), Reader("Bo Dahl", 3, 4)};
  // Beside `conference`, in any order.
  std::vector<board::ConferenceEntry> other_conferences{};
  int user_record_size = board::kDefaultUserRecordSize;

  board::Board Build() const;
};

}  // namespace rolstat
