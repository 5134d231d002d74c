#include "makeboard/board_date.h"

#include <stdexcept>
#include <string>

namespace rolstat::board {

int32_t DayNumberOf(int year, int month, int day) {
  static constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0;
  const int length =
      (month >= 1 && month <= 12) ? kMonthLengths[month - 1] + (month == 2 && leap ? 1 : 0) : 0;
  if (year < 1901 || year > 2099 || length == 0 || day < 1 || day > length) {
    throw std::invalid_argument("no such date: " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
  }
  // Whole years since 1900, then their leap days (1904 is the first), then
  // the days of this year before the given one.
  const int years = year - 1900;
  int32_t days = 365 * years + (years - 1) / 4;
  for (int m = 1; m < month; ++m) days += kMonthLengths[m - 1] + (m == 2 && leap ? 1 : 0);
  return days + day - 1;
}

}  // namespace rolstat::board
