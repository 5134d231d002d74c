/*
 * Builds board descriptions in memory, writing no file: small helpers make conferences, messages
 * and users, and Build joins such parts into one Board for the board writer.
 */
#include "support/small_board.h"

#include <utility>

namespace rolstat {

board::ConferenceEntry Conference(int number, std::string description,
                                  std::vector<board::MessageHeader> messages) {
  return {.number = number,
          .description = std::move(description),
          .message_path = "MSGS\\",
          .messages = std::move(messages)};
}

std::vector<board::MessageHeader> NumberedMessages(int first, int last, int32_t first_date,
                                                   int text_block_every) {
  std::vector<board::MessageHeader> messages;
  for (int n = first; n <= last; ++n) {
    messages.push_back({.number = n, .date = first_date + (n - first)});
    // The multiple is of the message number, not its position: numbers 7 to 12 with 3 put text
    // after 9 and 12. Testing for > 0 first keeps 0 from dividing.
    if (text_block_every > 0 && n % text_block_every == 0) messages.push_back({.text_block = true});
  }
  return messages;
}

board::UserEntry Reader(std::string name, int conference, int last_read) {
  return {.name = std::move(name), .joined = {conference}, .last_read = {{conference, last_read}}};
}

std::vector<board::UserEntry> NumberedReaders(const std::string& prefix, int count, int conference,
                                              int first_read, int read_step) {
  std::vector<board::UserEntry> users;
  for (int u = 0; u < count; ++u) {
    // With first_read 5 and read_step 2, three readers have read up to 5, 7 and 9.
    users.push_back(
        Reader(prefix + " " + std::to_string(u), conference, first_read + u * read_step));
  }
  return users;
}

board::Board SmallBoard::Build() const {
  board::Board b;
  // The maximum is taken as given, not worked out from the conferences listed below.
  b.config = {.board_name = name, .user_path = "USERS\\", .max_conference = highest_conference};
  b.conferences = {Conference(conference, description, messages)};
  // Copies, so the SmallBoard stays unchanged and can build again.
  b.conferences.insert(b.conferences.end(), other_conferences.begin(), other_conferences.end());
  b.users.record_size = user_record_size;
  b.users.users = users;
  return b;
}

}  // namespace rolstat
