/*
 * Checks the calendar in both directions: date text to a day number through PrepareCalendar, and a
 * day number to text through DayNumberToText. Worked examples pin the borders of the range and of
 * leap years, and a final walk takes every date from 1901 to 5 June 2079 through both conversions.
 * That walk steps with its own month lengths and leap rule, so an error shared by the two
 * conversions cannot cancel out.
 */
#include "values/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace rolstat {
namespace {

// February has 28 days here even when today's year is a leap year; the tests expect this table
// after every call.
constexpr std::array<int, 12> kStandardMonths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct TodayCase {
  const char* date_text;
  int32_t day_number;
};

// The cases include the first day of 1901, a leap day, the turn of the century and 65534, the
// highest day number the tests accept as a date.
TEST(PrepareCalendar, TodayDayNumberFromDateText) {
  // clang-format off
  const TodayCase cases[] = {
      {"01-01-1901", 365},   {"01-01-1990", 32872}, {"06-15-1995", 34863},
      {"02-29-1996", 35122}, {"12-31-1999", 36523}, {"01-01-2000", 36524},
      {"05-17-2024", 45427}, {"06-05-2079", 65534},
  };
  // clang-format on
  for (const TodayCase& c : cases) {
    Calendar calendar;
    PrepareCalendar(calendar, c.date_text);
    EXPECT_EQ(calendar.TodayDayNumber, c.day_number) << c.date_text;
  }
}

TEST(PrepareCalendar, LeavesTheStandardMonthTableEvenInALeapYear) {
  Calendar calendar;
  calendar.MonthLengths[1] = 29;  // a leap year's February left in the table
  PrepareCalendar(calendar, "02-29-1996");
  EXPECT_EQ(calendar.MonthLengths, kStandardMonths);
}

TEST(PrepareCalendar, ShortDateTextIsNotReadPastItsEnd) {
  // The buffer has no terminating zero and no spare bytes, so a memory checker can catch a read
  // beyond the five characters. The text stops before the year, so only the month table is
  // checked.
  const std::vector<char> bytes = {'0', '6', '-', '1', '5'};  // exactly sized, on the heap
  Calendar calendar;
  PrepareCalendar(calendar, std::string_view(bytes.data(), bytes.size()));
  EXPECT_EQ(calendar.MonthLengths, kStandardMonths);
}

struct TextCase {
  int32_t day_number;
  const char* text;
};

TEST(DayNumberToText, WorkedExamples) {
  // clang-format off
  const TextCase cases[] = {
      {364, "12/31/00"},    // 1900 through the one-year correction
      {365, "01/01/01"},    {32872, "01/01/90"}, {32873, "01/02/90"},
      {35428, "12/31/96"},  // last day of a leap year, corrected
      {36498, "12/06/99"},  // first estimate 99 still right
      {36499, "12/07/99"},  // first estimate 100, corrected to 99
      {36584, "03/01/00"},  {36889, "12/31/00"}, {45427, "05/17/24"},
      {65534, "06/05/79"},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    EXPECT_EQ(DayNumberToText(c.day_number), c.text) << c.day_number;
  }
}

// 65535 is the first value above the range and -1 the first below it; the two int32_t limits show
// that extreme input also ends in the zero date.
TEST(DayNumberToText, OutsideTheStoredRangeGivesZeroDate) {
  const int32_t outside[] = {65535, 65536, -1, std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min()};
  for (int32_t day_number : outside) {
    EXPECT_EQ(DayNumberToText(day_number), "00/00/00") << day_number;
  }
}

// 1900 counts as a leap year here; its days count back from 364 = 12/31/00.
TEST(DayNumberToText, DaysOf1900RunInOrderUpToDecemberThirtyFirst) {
  EXPECT_EQ(DayNumberToText(0), "01/02/00");
  EXPECT_EQ(DayNumberToText(363), "12/30/00");
  std::string previous;
  for (int32_t day_number = 0; day_number <= 364; ++day_number) {
    const std::string text = DayNumberToText(day_number);
    // The length is asserted first because substr(5) throws on a text shorter than five
    // characters.
    ASSERT_EQ(text.size(), 8u) << day_number;
    EXPECT_EQ(text.substr(5), "/00") << day_number;
    // Strictly greater, so a repeated date fails as well as one out of order.
    EXPECT_GT(text, previous) << day_number;  // MM/DD compares as text
    previous = text;
  }
  EXPECT_EQ(previous, "12/31/00");
}

TEST(DayNumberToText, FebruaryTwentyNinthOnlyInLeapYears) {
  // One walk through every day, so that each year's February meets the
  // one before it.
  std::set<std::string> leap_years;
  // 365 is 1 January 1901, so the 1900 days with their special rule stay out of the walk.
  for (int32_t day_number = 365; day_number <= 65534; ++day_number) {
    const std::string text = DayNumberToText(day_number);
    // The first six characters are "02/29/", which leaves the two-digit year as the key; 1904 and
    // 2004 therefore share one entry.
    if (text.compare(0, 6, "02/29/") == 0) leap_years.insert(text.substr(6));
  }
  EXPECT_TRUE(leap_years.count("04"));
  EXPECT_TRUE(leap_years.count("96"));
  // "00" can only stand for 2000 here, because the walk starts after 1900.
  EXPECT_TRUE(leap_years.count("00"));
  EXPECT_FALSE(leap_years.count("99"));
  EXPECT_FALSE(leap_years.count("01"));
  // Testing two digits is enough: 1900 and 2000 are both multiples of 4, so year % 100 leaves the
  // same remainder as the full year.
  for (const std::string& year : leap_years) EXPECT_EQ(std::stoi(year) % 4, 0) << year;
}

// The Gregorian calendar, independent of the code under test.
int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

TEST(Calendar, EveryDateFrom1901To2079RoundTrips) {
  // One Calendar serves the whole walk, so anything a date leaves behind in it would spoil a later
  // one.
  Calendar calendar;
  int month = 1, day = 1, year = 1901;
  // One less than the day number of 1 January 1901, so the first pass can use the same step check
  // as the rest.
  int32_t previous = 364;
  for (;;) {
    char date_text[40];
    char expected[40];
    std::snprintf(date_text, sizeof date_text, "%02d-%02d-%04d", month, day, year);
    std::snprintf(expected, sizeof expected, "%02d/%02d/%02d", month, day, year % 100);

    PrepareCalendar(calendar, date_text);
    // Asserts rather than expects: after one wrong day all later comparisons would be off too, and
    // only the first is of use.
    ASSERT_EQ(calendar.TodayDayNumber, previous + 1) << date_text;
    ASSERT_EQ(DayNumberToText(calendar.TodayDayNumber), expected) << date_text;
    previous = calendar.TodayDayNumber;

    // Leaves before the date moves on, so previous still holds the last day number checked.
    if (year == 2079 && month == 6 && day == 5) break;
    // Carries a full month into the next and December into the next year, using the test's own
    // month lengths.
    if (++day > DaysInMonth(month, year)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  EXPECT_EQ(previous, 65534);
}

}  // namespace
}  // namespace rolstat
