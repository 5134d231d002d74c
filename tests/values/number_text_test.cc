/*
 * Pins the exact characters of each number format: the plain form with its sign position, the
 * printed form, zero padding, fixed-width fields and comma groups. Blanks count as much as digits,
 * because these texts are joined into lines whose columns depend on their widths. The tables
 * therefore spell out whole strings, and the int32_t and int64_t limits appear where negating or
 * measuring a number could overflow.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace rolstat {
namespace {

struct PlainCase {
  int64_t n;
  std::string plain;
  std::string printed;
};

// A number that is not negative has a blank where the minus would stand. The printed form is the
// plain one with one more blank behind it.
TEST(PlainNumberText, SignPositionThenDigits) {
  const PlainCase cases[] = {
      {0, " 0", " 0 "},
      {5, " 5", " 5 "},
      {57, " 57", " 57 "},
      {1234, " 1234", " 1234 "},
      {-7, "-7", "-7 "},
      {std::numeric_limits<int32_t>::max(), " 2147483647", " 2147483647 "},
      {std::numeric_limits<int32_t>::min(), "-2147483648", "-2147483648 "},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(PlainNumberText(c.n), c.plain) << c.n;
    EXPECT_EQ(PrintedNumberText(c.n), c.printed) << c.n;
  }
}

// Higher digits and the sign are dropped without any mark: 12345 in width 3 gives 345, and -5
// gives 005. The lowest int64_t is included because its positive counterpart does not fit the
// type; its last four digits are 5808.
TEST(ZeroPaddedNumberText, LastDigitsWithZerosInFront) {
  struct Case {
    int64_t n;
    int width;
    std::string text;
  };
  const Case cases[] = {
      {0, 3, "000"},
      {7, 3, "007"},
      {12, 3, "012"},
      {123, 3, "123"},
      {12345, 3, "345"},
      {-5, 3, "005"},
      {42, 5, "00042"},
      {9, 1, "9"},
      {10, 1, "0"},
      {7, 0, ""},
      {std::numeric_limits<int64_t>::min(), 4, "5808"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPaddedNumberText(c.n, c.width), c.text) << c.n;
}

TEST(PrintedNumberText, PercentageLineHasTwoBlanksBeforeAndOneAfter) {
  // The first of the two blanks is in the literal, the second is the number's empty sign position.
  EXPECT_EQ("PERCENTAGE of LAST READ/CURRENT HIGH: " + PrintedNumberText(57) + "percent.",
            "PERCENTAGE of LAST READ/CURRENT HIGH:  57 percent.");
}

struct FieldCase {
  int64_t n;
  std::string width4;
  std::string width5;
};

// A number that does not fit is kept whole behind a percent sign, never cut. The minus takes up
// width: -999 fills four places, while -1000 needs five and overflows a width of 4.
TEST(FieldNumberText, RightAlignedOrPercentOnOverflow) {
  // clang-format off
  const FieldCase cases[] = {
      {0, "   0", "    0"},
      {7, "   7", "    7"},
      {9999, "9999", " 9999"},
      {10000, "%10000", "10000"},
      {65535, "%65535", "65535"},
      {123456, "%123456", "%123456"},
      {-7, "  -7", "   -7"},
      {-999, "-999", " -999"},
      {-1000, "%-1000", "-1000"},
  };
  // clang-format on
  for (const FieldCase& c : cases) {
    EXPECT_EQ(FieldNumberText(c.n, 4), c.width4) << c.n;
    EXPECT_EQ(FieldNumberText(c.n, 5), c.width5) << c.n;
  }
}

TEST(FieldNumberText, OverflowPushesTheNextFieldRight) {
  // 65535 takes six characters in place of four, and the next field keeps its full width, so the
  // line grows by two.
  EXPECT_EQ(FieldNumberText(65535, 4) + FieldNumberText(1, 4), "%65535   1");
}

struct GroupedCase {
  int64_t n;
  std::string grouped;
  std::string last_six;  // what the user scan shows
};

// 1,000,000,000 fills all 13 places. Taking the last six characters can drop leading digits, so
// 123,456 is shown there as 23,456.
TEST(GroupedNumberText, CommaGroupsRightAlignedInThirteen) {
  const GroupedCase cases[] = {
      {0, "            0", "     0"},
      {999, "          999", "   999"},
      {1000, "        1,000", " 1,000"},
      {12345, "       12,345", "12,345"},
      {123456, "      123,456", "23,456"},
      {999999, "      999,999", "99,999"},
      {1000000, "    1,000,000", "00,000"},
      {1234567, "    1,234,567", "34,567"},
      {999999999, "  999,999,999", "99,999"},
      {1000000000, "1,000,000,000", "00,000"},
      {std::numeric_limits<int32_t>::max(), "2,147,483,647", "83,647"},
  };
  for (const GroupedCase& c : cases) {
    const std::string text = GroupedNumberText(c.n);
    EXPECT_EQ(text, c.grouped) << c.n;
    // Must hold before the cut below: dropping 7 of 13 characters is what leaves exactly six.
    ASSERT_EQ(text.size(), 13u) << c.n;
    EXPECT_EQ(text.substr(7), c.last_six) << c.n;
  }
}

TEST(FieldNumberText, TheShortFormAndWideFieldsAgree) {
  const int64_t numbers[] = {
      0, 7, -7, 65535, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  for (const int64_t n : numbers) {
    // Starts at -1 so that negative and zero widths are compared too, up to the widest field the
    // short form takes.
    for (int width = -1; width <= kShortFieldWidth; ++width) {
      EXPECT_EQ(std::string_view(ShortFieldNumberText(n, width)), FieldNumberText(n, width))
          << n << " in " << width;
    }
  }
  EXPECT_EQ(FieldNumberText(-5, 24), std::string(22, ' ') + "-5");
  // The lowest int64_t takes 20 characters with its minus, so a width of 21 leaves one blank.
  EXPECT_EQ(FieldNumberText(std::numeric_limits<int64_t>::min(), 21), " -9223372036854775808");
}

}  // namespace
}  // namespace rolstat
