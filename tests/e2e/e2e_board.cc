/*
 * Builds the board the end-to-end tests run on, writes it to a scratch folder and checks a piped
 * run against the final screen. Constructing a BoardFolder writes the board's files, and the
 * program then has to run in that folder, where its report is looked up by name. The row checks
 * repeat values given to the board, such as conference 7.
 */
#include "e2e/e2e_board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/screen_text.h"
#include "makeboard/board_date.h"
#include "support/small_board.h"

namespace rolstat {

board::Board HarbourBoard() {
  const int32_t day = board::DayNumberOf(1993, 3, 14);
  // Other tests count on these numbers: 99 lies above the maximum of 20 and ends in the
  // out-of-range screen, and conference 0 takes the run with an empty number.
  return SmallBoard{
      .name = kBoardName,
      .highest_conference = 20,
      .conference = 7,
      .description = "Programming",
      .messages = NumberedMessages(5, 6, day),
      .users = {{.name = "Adam Baker", .joined = {0, 7}, .last_read = {{7, 6}}},
                {.name = "Carol Diaz", .joined = {7}}},
      .other_conferences = {Conference(0, "Main Board", {{.number = 1, .date = day}})}}
      .Build();
}

BoardFolder::BoardFolder(const board::Board& board) { board::WriteBoard(tree_.Root(), board); }

bool BoardFolder::Holds(const std::string& name) const {
  std::error_code ignored;
  const std::string path = tree_.Path(name);
  return std::filesystem::is_regular_file(path, ignored) &&
         std::filesystem::file_size(path, ignored) > 0;
}

std::string BoardFolder::Read(const std::string& name) const {
  std::ifstream file(tree_.Path(name), std::ios::binary);
  std::ostringstream bytes;
  // A missing or empty file inserts nothing, which leaves the string empty.
  bytes << file.rdbuf();
  return bytes.str();
}

void ExpectCompleteRunAsText(const ProgramResult& result, const BoardFolder& board) {
  ASSERT_TRUE(result.exited) << result.signal;
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(board.Holds("CONF007.RPT"));
  const std::string& output = result.output;
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
  EXPECT_EQ(output.find('\x07'), std::string::npos);
  EXPECT_EQ(output.find('\r'), std::string::npos);
  EXPECT_TRUE(IsUtf8(output));
  // back() needs at least one character.
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.back(), '\n');
  const std::vector<std::string> lines = ScreenLines(output);
  // Guards the fixed indexes below, which count from 0: lines[8] is terminal row 9.
  ASSERT_EQ(lines.size(), 25u) << output;
  for (const std::string& line : lines) EXPECT_NE(line.back(), ' ') << line;
  EXPECT_EQ(lines[0], WithoutTrailingBlanks(Rule(U'╔', U'╗')));
  EXPECT_EQ(lines[1], WithoutTrailingBlanks(Inside(11, kBanner1)));
  EXPECT_EQ(lines[4], WithoutTrailingBlanks(Rule(U'╠', U'╣')));
  EXPECT_EQ(lines[5], WithoutTrailingBlanks(Inside(kNameColumn, kShownName)));
  EXPECT_EQ(lines[8], WithoutTrailingBlanks(Inside(15, kPrompt + std::u32string(U"007"))));
  EXPECT_EQ(lines[19], WithoutTrailingBlanks(Inside(22, U"Output file: CONF007.RPT, is complete")));
  EXPECT_EQ(lines[23], WithoutTrailingBlanks(Inside(1, U"")));
  EXPECT_EQ(lines[24], WithoutTrailingBlanks(Rule(U'╚', U'╝')));
}

}  // namespace rolstat
