#pragma once
// The texts of the report's lines, built apart from writing them so that
// each can be checked on its own.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/conference_table.h"
#include "run/conference_stats.h"

namespace rolstat {

// The conference table (console/conference_table.h) stands
// kReportTableIndent blanks in.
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
// The table's figures, in the order of their columns from kFirstFigure:
// what the finished screen and the report's row show. Both are written
// before the user scan runs, so these are the message scan's figures.
std::array<std::string, kTableFigureCount> TableFigureTexts(const ConferenceStats& stats);
// The conference row up to its figures: the conference code and the
// description, brought to the first figure's column.
std::string ConferenceRowStart(const std::string& conf_code, const ConferenceStats& stats);
// The rest of the conference row: the figures.
std::string ConferenceRowEnd(const ConferenceStats& stats);
// The summary after the user list, each line ended by CR LF.
std::string SummaryText(const ConferenceStats& stats);

}  // namespace rolstat
