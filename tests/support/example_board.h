#pragma once

#include <string>

#include "makeboard/board_writer.h"

namespace rolstat {

// The board of the report example: "Riverside Data Exchange", conference 7
// with 143 active messages numbered 1207 to 1349 dated 03/14/93 to 11/02/93,
// five joined users (1349, 1320, 1100, 1349 and 0 read), a sysop who is not
// joined and a deleted user who is.
board::Board ReportExampleBoard(int user_record_size = board::kDefaultUserRecordSize);

// A small board for runs of the real program that race or replace the
// report's name: "Crossing", conference 3 with messages 10 to 39 and nine
// joined users ("Walker 0" to "Walker 8", who read 10 to 18).
board::Board CrossingBoard();

// The report CONF007.RPT that the example board gives, prepared at 14:05 on
// 11-04-93: the worked example, byte for byte.
const char* ExampleReport();

// `report` with the time in its fifth line ("Report prepared: HH:MM on
// MM-DD-YY") put to the example's, for a run whose clock is not set; as it
// is when it has no such line.
std::string AtTheExamplesTime(const std::string& report);

// `report` without its fifth line's time ("Report prepared: ..."), for
// comparing two runs' reports made at different minutes.
std::string WithoutPreparedLine(const std::string& report);

}  // namespace rolstat
