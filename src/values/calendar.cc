#include "values/calendar.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace rolstat {
namespace {

constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 1;
constexpr int32_t kLastDayNumber = 65534;  // 5 June 2079, the last a stored word can name

// Every fourth year counted from 1900 is a leap year.
bool IsLeapYearCount(int32_t year_count) { return year_count % 4 == 0; }

int32_t FloorDivide(int32_t a, int32_t b) {  // b > 0
  return a / b - (a % b < 0 ? 1 : 0);
}

// The number in `count` characters from `position`; stops at the text's end
// or at the first character that is not a digit.
int32_t NumberAt(std::string_view text, size_t position, size_t count) {
  int32_t value = 0;
  for (size_t i = position; i < text.size() && i < position + count; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The last two characters of the value's plain text (a sign position, then
// the digits: never shorter than two), a blank written as 0.
void PutLastTwo(int32_t value, char* out) {
  const uint32_t magnitude =
      value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  out[1] = static_cast<char>('0' + magnitude % 10);
  if (magnitude >= 10) {
    out[0] = static_cast<char>('0' + magnitude / 10 % 10);
  } else {
    out[0] = value < 0 ? '-' : '0';
  }
}

}  // namespace

void PrepareCalendar(Calendar& calendar, std::string_view date_text) {
  calendar.MonthLengths = kMonthLengths;
  const int32_t month = NumberAt(date_text, 0, 2);
  int32_t day = NumberAt(date_text, 3, 2);
  const int32_t year_count = NumberAt(date_text, 6, 4) - 1900;

  const int kept_february = calendar.MonthLengths[kFebruary];
  calendar.MonthLengths[kFebruary] = IsLeapYearCount(year_count) ? 29 : 28;
  const int32_t months_before = std::clamp(month - 1, 0, 12);
  for (int32_t m = 0; m < months_before; ++m) day += calendar.MonthLengths[m];
  // Leap years from 1901 up to the year before this one.
  int32_t leap_years = FloorDivide(year_count, 4);
  if (IsLeapYearCount(year_count)) --leap_years;
  calendar.TodayDayNumber = 365 * year_count + day + leap_years - 1;
  calendar.MonthLengths[kFebruary] = kept_february;
}

// Days 0 to 363 fall in 1900, which the every-fourth-year rule makes a leap
// year. The leap-year term below is rounded down there too (to -1), so those
// days count back from 364 = 31 December 1900: 363 is 12/30/00 and 0 is 01/02/00.
std::string DayNumberToText(int32_t day_number) {
  const DayText text = DayNumberDateText(day_number);
  return std::string(text.data(), text.size());
}

DayText DayNumberDateText(int32_t day_number) {
  if (day_number < 0 || day_number > kLastDayNumber)
    return {'0', '0', '/', '0', '0', '/', '0', '0'};
  const int32_t n = day_number + 1;

  // First estimate; one year too high late in a year once the leap days
  // before it outnumber the days left.
  int32_t year_count = n / 365;
  int32_t day = n - 365 * year_count - FloorDivide(year_count - 1, 4);
  if (day < 1) {
    day += 365;
    --year_count;
    if (IsLeapYearCount(year_count)) ++day;
  }

  std::array<int, 12> months = kMonthLengths;
  months[kFebruary] = IsLeapYearCount(year_count) ? 29 : 28;
  int32_t month = 1;
  while (month <= 12 && day > months[month - 1]) {
    day -= months[month - 1];
    ++month;
  }

  DayText text;
  PutLastTwo(month, &text[0]);
  text[2] = '/';
  PutLastTwo(day, &text[3]);
  text[5] = '/';
  PutLastTwo(year_count, &text[6]);
  return text;
}

}  // namespace rolstat
