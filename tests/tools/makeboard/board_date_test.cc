#include "makeboard/board_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace rolstat::board {
namespace {

// From 1901 to 2099 the every-fourth-year rule is the Gregorian calendar, so
// the standard library's day count is an independent check of every date.
TEST(DayNumberOf, CountsDaysSince1900ForEveryDateFrom1901To2099) {
  using namespace std::chrono;
  const sys_days origin = year{1900} / January / 1;
  for (sys_days day = year{1901} / January / 1; day <= sys_days(year{2099} / December / 31);
       day += days{1}) {
    const year_month_day date(day);
    ASSERT_EQ(DayNumberOf(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))),
              (day - origin).count())
        << int(date.year()) << "-" << unsigned(date.month()) << "-" << unsigned(date.day());
  }
  EXPECT_EQ(DayNumberOf(1990, 1, 1), 32872);  // the message scan's earliest bound
}

TEST(DayNumberOf, RejectsDatesThatDoNotExistOrLieOutside1901To2099) {
  struct Case {
    int year, month, day;
  };
  for (const Case& c : {Case{1900, 12, 31}, Case{2100, 1, 1}, Case{1999, 2, 29}, Case{1993, 13, 1},
                        Case{1993, 0, 10}, Case{1993, 4, 31}, Case{1993, 4, 0}}) {
    EXPECT_THROW(DayNumberOf(c.year, c.month, c.day), std::invalid_argument)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace rolstat::board
