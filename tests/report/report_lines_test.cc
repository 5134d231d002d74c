/*
 * Checks the text of the report's lines byte for byte, with no board and no run: the formatting
 * functions get literal values or a ConferenceStats filled in by the test. User entries go through
 * UserListText, which calls the buffer-filling PutUserListText, and Entry cuts the line end off
 * that result. The summary is searched for whole lines, as its figures depend on which totals are
 * zero. No test leaves state behind for another.
 */
#include "report/report_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "report/user_list_text.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

// The margin is (79 - length) / 2: 56 / 2 = 28, 79 / 2 = 39 and 49 / 2 = 24. The empty name would
// get 40 if the width were taken as 80. Nothing is padded on the right.
TEST(BoardNameLine, CentresInSeventyNineColumnsRoundingDown) {
  EXPECT_EQ(BoardNameLine(std::string(23, 'x')), std::string(28, ' ') + std::string(23, 'x'));
  EXPECT_EQ(BoardNameLine(""), std::string(39, ' '));
  EXPECT_EQ(BoardNameLine(std::string(30, 'y')), std::string(24, ' ') + std::string(30, 'y'));
}

// The seconds and the century are dropped, the rest is taken as it stands.
TEST(PreparedLine, TakesHoursMinutesAndTwoDigitYear) {
  EXPECT_EQ(PreparedLine("14:05:33", "11-04-1993"),
            "                    Report prepared: 14:05 on 11-04-93");
}

// Three spaces, three digits, two spaces and 28 columns of description make 36, so the figures
// start in the same column whatever the description's length.
TEST(ConferenceRow, PadsDescriptionToColumnThirtySix) {
  ConferenceStats stats;
  stats.Description = std::string(25, 'd');
  EXPECT_EQ(ConferenceRowStart("007", stats).size(), 36u);
  stats.Description.clear();
  EXPECT_EQ(ConferenceRowStart("007", stats), "   007  " + std::string(28, ' '));
}

// A number too wide for its four columns is shown whole after a percent sign. 65535 takes six
// characters, and what follows moves two columns right.
TEST(ConferenceRow, LowOf65535PushesTheRestRight) {
  ConferenceStats stats;
  stats.LowestNumber = 65535;
  EXPECT_EQ(ConferenceRowEnd(stats), "   0    %65535       0     ");
}

// The list's text of one entry, with what follows it.
std::string UserListText(const std::string& name, int name_length, int32_t last_read,
                         bool ends_line) {
  // The buffer has the list text's stated maximum size, and the string is built from the returned
  // length, not from a terminating zero.
  char text[kMostUserListText];
  return std::string(text, PutUserListText(text, name, name_length, last_read, ends_line));
}

// The entry alone: the list's text of an entry that ends its line, without
// the line's end.
std::string Entry(const std::string& name, int name_length, int32_t last_read) {
  // Cutting two characters is right only because ends_line is true: an entry that leaves its line
  // open ends in eight spaces instead.
  const std::string text = UserListText(name, name_length, last_read, true);
  return text.substr(0, text.size() - 2);
}

TEST(UserEntry, PadsByStoredLengthByte) {
  EXPECT_EQ(Entry("Ivan Jones", 10, 0), "Ivan Jones" + std::string(15, ' ') + "      0");
  EXPECT_EQ(Entry(std::string(25, 'n'), 25, 1349), std::string(25, 'n') + "   1349");
  // A name whose length byte is above 25 is empty and gets no padding.
  EXPECT_EQ(Entry("", 26, 12), "     12");
  // Five digits do not fit the four-column field, so the percent sign appears and the entry grows
  // to 34 characters.
  EXPECT_EQ(Entry("Al", 2, 12345), "Al" + std::string(23, ' ') + "   %12345");
  // Cut short by the record's end: padded by the length byte all the same.
  EXPECT_EQ(Entry("Cut Name10", 20, 42), "Cut Name10" + std::string(5, ' ') + "     42");
  // Every length a name may have, each byte in its place.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // Different letters show a byte that is swapped or repeated, which a run of one letter would
  // hide. The 28 is 25 columns of name plus 3 of gap: a length of 10 gives 18 spaces.
  for (int length = 0; length <= 25; ++length) {
    const std::string name = letters.substr(0, static_cast<size_t>(length));
    EXPECT_EQ(Entry(name, length, 7),
              name + std::string(static_cast<size_t>(28 - length), ' ') + "   7")
        << length;
  }
}

TEST(UserEntry, TheLastReadNumberIsItsFieldText) {
  // The values sit on both sides of each step in width near the field's four columns, such as 9999
  // and 10000 or -999 and -1000. INT32_MIN is there because its negation does not fit in 32 bits.
  for (const int32_t n : {0, 7, 10, 99, 100, 999, 1000, 9999, 10000, 65535, 99999, 100000, -1, -999,
                          -1000, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Entry("Al", 2, n), "Al" + std::string(23, ' ') + "   " + FieldNumberText(n, 4));
  }
}

// Only the entry that leaves its line open carries the eight-space gap; the one that ends it has
// the line end directly after its number.
TEST(UserEntry, InTheListTwoToALine) {
  const std::string first = UserListText("Al", 2, 5, false);
  const std::string second = UserListText(std::string(25, 'n'), 25, 12345, true);
  EXPECT_EQ(first, "Al" + std::string(23, ' ') + "      5" + std::string(8, ' '));
  EXPECT_EQ(second, std::string(25, 'n') + "   %12345\r\n");
}

TEST(Summary, NoJoinedUsersHasNeitherAverageNorPercentage) {
  ConferenceStats stats;
  const std::string text = SummaryText(stats);
  EXPECT_EQ(text.find("AVERAGE"), std::string::npos);
  EXPECT_EQ(text.find("PERCENTAGE"), std::string::npos);
  const std::string tail = "                 USERS IGNORING CONF:     0\r\n\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// 10 / 3 is floored to 3. TotalHigh stays 0, and as the percentage's divisor it keeps that line
// out.
TEST(Summary, AverageWithoutPercentageWhenHighIsZero) {
  ConferenceStats stats;
  stats.JoinedCount = 3;
  stats.TotalLastRead = 10;
  const std::string text = SummaryText(stats);
  EXPECT_NE(text.find("                   AVERAGE LAST READ:     3\r\n"), std::string::npos);
  EXPECT_EQ(text.find("PERCENTAGE"), std::string::npos);
}

struct FigureCase {
  const char* name;
  int32_t joined;
  int64_t total_last_read;
  int64_t total_high;
  // Padded to the five columns of the average's field, unlike the percentage, which is compared
  // without padding.
  const char* average;
  const char* percent;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

class SummaryFigures : public ::testing::TestWithParam<FigureCase> {};

// The average and the percentage are exact floors, with no floating point to
// fall short of a whole number.
TEST_P(SummaryFigures, AverageAndPercentageAreExactFloors) {
  const FigureCase& c = GetParam();
  ConferenceStats stats;
  stats.JoinedCount = c.joined;
  stats.TotalLastRead = c.total_last_read;
  stats.TotalHigh = c.total_high;
  const std::string text = SummaryText(stats);
  EXPECT_NE(text.find(std::string("                   AVERAGE LAST READ: ") + c.average + "\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(std::string("PERCENTAGE of LAST READ/CURRENT HIGH:  ") + c.percent +
                      " percent.\r\n"),
            std::string::npos)
      << text;
}

// The worked example gives 5118 / 5 = 1023.6, shown as 1023, and 511800 / 6745 = 75.8, shown as
// 75. In doubles 0.29 * 100 and 0.57 * 100 fall just below 29 and 57, so truncating them would
// lose one. The last case is one short of a full total and must not round up to 65535 or 100.
INSTANTIATE_TEST_SUITE_P(
    Totals, SummaryFigures,
    ::testing::Values(FigureCase{"TwentyNineOfAHundred", 1, 29, 100, "   29", "29"},
                      FigureCase{"FiftySevenOfAHundred", 1, 57, 100, "   57", "57"},
                      FigureCase{"TheWorkedExample", 5, 5118, 6745, " 1023", "75"},
                      FigureCase{"AboveAHundred", 1, 120, 100, "  120", "120"},
                      FigureCase{"TotalsBeyondThirtyTwoBits", 32770, int64_t{32770} * 65535,
                                 int64_t{32770} * 65535, "65535", "100"},
                      FigureCase{"JustUnderAWholeShare", 100000, int64_t{100000} * 65535 - 1,
                                 int64_t{100000} * 65535, "65534", "99"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rolstat
