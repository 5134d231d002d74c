#pragma once
// The texts of the report's lines, built apart from writing them so that
// each can be checked on its own.

#include <cstddef>
#include <string>
#include <string_view>

#include "run/conference_stats.h"

namespace rolstat {

// The conference table's heading, on the screen and in the report, where
// the table stands kReportTableIndent blanks in.
inline constexpr std::string_view kTableHeading =
    "CONF     DESCRIPTION            Active    Low    High   Old Date  New Date";
inline constexpr size_t kReportTableIndent = 3;
inline constexpr std::string_view kUserListHeading =
    "     USER NAME           LAST READ           USER NAME           LAST READ";

// The table's heading as the report writes it.
std::string ReportTableHeading();
// The board name centred in 79 columns, the left margin rounded down, at least 1.
std::string BoardNameLine(const std::string& board_name);
std::string ConferenceHeadingLine(const std::string& conf_code);
// "Report prepared: HH:MM on MM-DD-YY" from TimeText and DateText.
std::string PreparedLine(const std::string& time_text, const std::string& date_text);
// The conference row up to the active count: the conference code and the
// description, brought to 28 characters.
std::string ConferenceRowStart(const std::string& conf_code, const ConferenceStats& stats);
// The rest of the conference row: the numbers and the dates.
std::string ConferenceRowEnd(const ConferenceStats& stats);
// One entry of the user list: the name brought to 25 characters by its
// stored length byte, three blanks and the last-read number. Held in place
// rather than in a string, as there is one for every joined user; `name`
// is a decoded user name, at most 25 characters (any more are left out).
inline constexpr size_t kUserNameColumn = 25;
struct UserEntry {
  // The name, three blanks, "%" with a sign and ten digits at most, and
  // what follows the entry in the list (eight blanks at most).
  char bytes[kUserNameColumn + 3 + 12 + 8];
  size_t size;
  operator std::string_view() const { return std::string_view(bytes, size); }
};
UserEntry UserEntryText(std::string_view name, int name_length, int32_t last_read);
// The entry as the list writes it, with what follows it: the line's end
// after the second entry of a line, eight blanks after the first.
UserEntry UserListText(std::string_view name, int name_length, int32_t last_read, bool ends_line);
// The summary after the user list, each line ended by CR LF.
std::string SummaryText(const ConferenceStats& stats);

}  // namespace rolstat
