#include "makeboard/board_text.h"

#include <gtest/gtest.h>

#include "makeboard/board_date.h"

namespace rolstat::board {
namespace {

constexpr std::string_view kSmallBoard = R"(# a comment
board   Riverside Data Exchange
userpath C:\BOARD\USERS\
maxconf 20
recordsize 4096

conference 7 "Programming Languages" MSGS\
conference 12 "Retired Echo"
message 7 1207 1993-03-14 active
text 7 2
message 7 1208 1993-03-15 deleted marker 3
message 7 1209 1993-03-16 513
messages 7 1300..1304 from 1993-10-01 to 1993-10-09 every 2nd deleted text 1
user "Adam Baker" join 0-2,7 lastread 7:1349 1:20
user "Gordon Pell" marker 1
)";

TEST(ParseBoardText, ReadsEveryKindOfStatement) {
  const Board board = ParseBoardText(kSmallBoard);
  EXPECT_EQ(board.config.board_name, "Riverside Data Exchange");
  EXPECT_EQ(board.config.user_path, "C:\\BOARD\\USERS\\");
  EXPECT_EQ(board.config.max_conference, 20);
  EXPECT_EQ(board.users.record_size, 4096);

  ASSERT_EQ(board.conferences.size(), 2u);
  const ConferenceEntry& seven = board.conferences[0];
  EXPECT_EQ(seven.number, 7);
  EXPECT_EQ(seven.description, "Programming Languages");
  EXPECT_EQ(seven.message_path, "MSGS\\");
  EXPECT_EQ(board.conferences[1].description, "Retired Echo");
  EXPECT_EQ(board.conferences[1].message_path, "");

  // 1 header, 2 text blocks, 2 headers, then 5 headers each with a text block.
  ASSERT_EQ(seven.messages.size(), 15u);
  EXPECT_EQ(seven.messages[0].number, 1207);
  EXPECT_EQ(seven.messages[0].date, DayNumberOf(1993, 3, 14));
  EXPECT_EQ(seven.messages[0].status, kStatusActive);
  EXPECT_TRUE(seven.messages[1].text_block);
  EXPECT_TRUE(seven.messages[2].text_block);
  EXPECT_EQ(seven.messages[3].status, kStatusDeleted);
  EXPECT_EQ(seven.messages[3].marker, 3);
  EXPECT_EQ(seven.messages[4].status, 513);

  const int32_t first = DayNumberOf(1993, 10, 1);
  for (int i = 0; i < 5; ++i) {
    const MessageHeader& header = seven.messages[5 + 2 * i];
    EXPECT_EQ(header.number, 1300 + i);
    EXPECT_EQ(header.date, first + 2 * i);  // 8 days spread over 5 messages
    EXPECT_EQ(header.status, i % 2 == 1 ? kStatusDeleted : kStatusActive) << i;
    EXPECT_TRUE(seven.messages[6 + 2 * i].text_block);
  }

  ASSERT_EQ(board.users.users.size(), 2u);
  const UserEntry& adam = board.users.users[0];
  EXPECT_EQ(adam.name, "Adam Baker");
  EXPECT_EQ(adam.marker, 0u);
  EXPECT_EQ(adam.joined, (std::set<int>{0, 1, 2, 7}));
  EXPECT_EQ(adam.last_read, (std::map<int, int>{{1, 20}, {7, 1349}}));
  EXPECT_EQ(board.users.users[1].marker, 1u);
  EXPECT_TRUE(board.users.users[1].joined.empty());
}

TEST(ParseBoardText, ErrorsNameTheLine) {
  struct Case {
    std::string_view text;
    std::string_view line;
  };
  for (const Case& c : {
           Case{"maxconf twenty", "line 1:"},
           Case{"board B\nmessage 7 1 1993-01-01 active", "line 2:"},  // conference not declared
           Case{"conference 7 \"A\" M\\\nmessage 7 1 1993-02-30 active", "line 2:"},
           Case{"conference 7 \"A\" M\\\nmessages 7 9..1 from 1993-01-01 to 1993-02-01", "line 2:"},
           Case{"\n\nuser \"Adam Baker join 7", "line 3:"},
           Case{"conference 1000 \"Too high\"", "line 1:"},
           Case{"frobnicate", "line 1:"},
       }) {
    try {
      ParseBoardText(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const BoardTextError& error) {
      EXPECT_EQ(std::string_view(error.what()).substr(0, c.line.size()), c.line) << c.text;
    }
  }
}

}  // namespace
}  // namespace rolstat::board
