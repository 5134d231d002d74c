/*
 * Builds two fixed boards and holds the report text that the first of them must give, so the two
 * have to change together: a new user, message or date in ReportExampleBoard alters lines in
 * ExampleReport. The last two functions take the run's clock out of a comparison. One rewrites the
 * prepared time to the example's, the other cuts it out, and both return the text unchanged when
 * they do not find it.
 */
#include "support/example_board.h"

#include <regex>
#include <utility>

#include "makeboard/board_date.h"
#include "support/small_board.h"

namespace rolstat {

board::Board ReportExampleBoard(int user_record_size) {
  using board::DayNumberOf;
  SmallBoard b{.name = "Riverside Data Exchange",
               .highest_conference = 20,
               .conference = 7,
               .description = "Programming Languages",
               .messages = NumberedMessages(1207, 1349, DayNumberOf(1993, 3, 14), 10),
               .other_conferences = {Conference(0, "Main Board")},
               .user_record_size = user_record_size};
  b.messages.back().date = DayNumberOf(1993, 11, 2);
  // Numbered and dated past the rest, yet the expected report still ends at 1349 and 11/02/93: a
  // deleted message that got counted would show in both.
  b.messages.push_back(
      {.number = 1400, .date = DayNumberOf(1993, 11, 3), .status = board::kStatusDeleted});
  // The last read is stored for conference 7 even when `joined` is false, so the Sysop has read to
  // 1349 without belonging in the list.
  auto user = [](std::string name, bool joined, int last_read) {
    board::UserEntry u{.name = std::move(name)};
    if (joined) u.joined = {1, 7};
    u.last_read = {{7, last_read}};
    return u;
  };
  b.users = {user("Adam Baker", true, 1349), user("Carol Diaz", true, 1320),
             user("Sysop", false, 1349),     user("Ed Franklin", true, 1100),
             user("Grace Holt", true, 1349), user("Ivan Jones", true, 0)};
  board::UserEntry gone = user("Gordon Pell", true, 1200);
  // Marks the record deleted. It stays joined with 1200 read, so counting it would make six users
  // and shift the average.
  gone.marker = 1;
  b.users.push_back(gone);
  return b.Build();
}

board::Board CrossingBoard() {
  return SmallBoard{.name = "Crossing",
                    .description = "Bridges",
                    .messages = NumberedMessages(10, 39, board::DayNumberOf(1993, 3, 11)),
                    .users = NumberedReaders("Walker", 9, 3, 10)}
      .Build();
}

// The joined users' last reads, 1349 + 1320 + 1100 + 1349 + 0 = 5118, over 5 give 1023.6, printed
// as 1023; of the high 1349 that is 75.8 percent, printed as 75. The fifth user stands alone on a
// line that keeps its trailing blanks.
const char* ExampleReport() {
  return "\r\n"
         "                            Riverside Data Exchange\r\n"
         "\r\n"
         "             Statistical analysis of BBS Conference # 007 usage.\r\n"
         "                    Report prepared: 14:05 on 11-04-93\r\n"
         "\r\n"
         "===============================================================================\r\n"
         "\r\n"
         "   CONF     DESCRIPTION            Active    Low    High   Old Date  New Date\r\n"
         "   007  Programming Languages        143    1207    1349   03/14/93  11/02/93\r\n"
         "\r\n"
         "-------------------------------------------------------------------------------\r\n"
         "\r\n"
         "LIST OF USERS JOINED TO CONFERENCE # 007\r\n"
         "\r\n"
         "     USER NAME           LAST READ           USER NAME           LAST READ\r\n"
         "Adam Baker                  1349        Carol Diaz                  1320\r\n"
         "Ed Franklin                 1100        Grace Holt                  1349\r\n"
         "Ivan Jones                     0        \r\n"
         "===============================================================================\r\n"
         "\r\n"
         " SUMMARY STATISTICS:\r\n"
         "\r\n"
         "                  TOTAL USERS JOINED:     5\r\n"
         "\r\n"
         "                 USERS IGNORING CONF:     2\r\n"
         "\r\n"
         "                   AVERAGE LAST READ:  1023\r\n"
         "\r\n"
         "PERCENTAGE of LAST READ/CURRENT HIGH:  75 percent.\r\n"
         "\r\n";
}

std::string AtTheExamplesTime(const std::string& report) {
  // The group keeps four whole lines and the fifth up to the time; the match also takes that
  // line's end, which the replacement therefore writes again.
  static const std::regex kPrepared(
      "^((?:[^\r]*\r\n){4} {20}Report prepared: )[0-2][0-9]:[0-5][0-9] on "
      "[01][0-9]-[0-3][0-9]-[0-9]{2}\r\n");
  std::smatch found;
  if (!std::regex_search(report, found, kPrepared)) return report;
  return found[1].str() + "14:05 on 11-04-93\r\n" + found.suffix().str();
}

std::string WithoutPreparedLine(const std::string& report) {
  const size_t start = report.find("Report prepared: ");
  const size_t end = report.find("\r\n", start);
  if (start == std::string::npos || end == std::string::npos) return report;
  // Cuts from the label up to the line end, leaving the blanks before it and the "\r\n", so the
  // number of lines stays the same.
  return report.substr(0, start) + report.substr(end);
}

}  // namespace rolstat
