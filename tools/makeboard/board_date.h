#pragma once
// Calendar dates as the board stores them: DayNumbers, days since 1 January
// 1900 with every fourth year a leap year. Computed here independently of the
// program's own calendar, so fixtures written with it can test that calendar.

#include <cstdint>

namespace rolstat::board {

// The DayNumber of year-month-day; 1 January 1990 is 32872. Throws
// std::invalid_argument for a date that does not exist or lies outside
// 1901..2099, where the simple leap rule is the calendar's.
int32_t DayNumberOf(int year, int month, int day);

}  // namespace rolstat::board
