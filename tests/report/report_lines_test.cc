#include "report/report_lines.h"

#include <gtest/gtest.h>

namespace rolstat {
namespace {

TEST(BoardNameLine, CentresInSeventyNineColumnsRoundingDown) {
  EXPECT_EQ(BoardNameLine(std::string(23, 'x')), std::string(28, ' ') + std::string(23, 'x'));
  EXPECT_EQ(BoardNameLine(""), std::string(39, ' '));
  EXPECT_EQ(BoardNameLine(std::string(30, 'y')), std::string(24, ' ') + std::string(30, 'y'));
}

TEST(PreparedLine, TakesHoursMinutesAndTwoDigitYear) {
  EXPECT_EQ(PreparedLine("14:05:33", "11-04-1993"),
            "                    Report prepared: 14:05 on 11-04-93");
}

TEST(ConferenceRow, PadsDescriptionToColumnThirtySix) {
  ConferenceStats stats;
  stats.Description = std::string(25, 'd');
  EXPECT_EQ(ConferenceRowStart("007", stats).size(), 36u);
  stats.Description.clear();
  EXPECT_EQ(ConferenceRowStart("007", stats), "   007  " + std::string(28, ' '));
}

TEST(ConferenceRow, LowOf65535PushesTheRestRight) {
  ConferenceStats stats;
  stats.LowestNumber = 65535;
  EXPECT_EQ(ConferenceRowEnd(stats), "   0    %65535       0     ");
}

TEST(UserEntry, PadsByStoredLengthByte) {
  EXPECT_EQ(UserEntryText("Ivan Jones", 10, 0), "Ivan Jones" + std::string(15, ' ') + "      0");
  EXPECT_EQ(UserEntryText(std::string(25, 'n'), 25, 1349), std::string(25, 'n') + "   1349");
  // A name whose length byte is above 25 is empty and gets no padding.
  EXPECT_EQ(UserEntryText("", 26, 12), "     12");
  EXPECT_EQ(UserEntryText("Al", 2, 12345), "Al" + std::string(23, ' ') + "   %12345");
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

TEST(Summary, AverageWithoutPercentageWhenHighIsZero) {
  ConferenceStats stats;
  stats.JoinedCount = 3;
  stats.TotalLastRead = 10;
  const std::string text = SummaryText(stats);
  EXPECT_NE(text.find("                   AVERAGE LAST READ:     3\r\n"), std::string::npos);
  EXPECT_EQ(text.find("PERCENTAGE"), std::string::npos);
}

TEST(Summary, PercentageAboveHundred) {
  ConferenceStats stats;
  stats.JoinedCount = 1;
  stats.TotalLastRead = 120;
  stats.TotalHigh = 100;
  EXPECT_NE(SummaryText(stats).find("PERCENTAGE of LAST READ/CURRENT HIGH:  120 percent.\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace rolstat
