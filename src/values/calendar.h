#pragma once
// DayNumbers: days since 1 January 1900, every fourth year a leap year.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rolstat {

struct Calendar {
  std::array<int, 12> MonthLengths{};
  int32_t TodayDayNumber = 0;
};

// Fills the month table and computes TodayDayNumber from `date_text`
// (MM-DD-YYYY, as the clock gives it).
void PrepareCalendar(Calendar& calendar, std::string_view date_text);
// The eight-character text MM/DD/YY; "00/00/00" for 65535 and beyond and
// for a negative number. It needs no calendar: the month table is fixed but
// for February, which the day's own year decides.
std::string DayNumberToText(int32_t day_number);
// The same text held in place rather than in a string: what the date
// figures write when they are shown, and what the scan's dates become.
using DayText = std::array<char, 8>;
DayText DayNumberDateText(int32_t day_number);

}  // namespace rolstat
