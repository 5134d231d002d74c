/*
 * Builds small board files in memory and reads single fields back at the layout offsets, so a
 * field written at the wrong place or in the wrong width shows up as a failed comparison. The byte
 * images are checked first, for the config, description, message and user files in turn. The last
 * test then writes a whole board to a scratch folder and compares the files with those same
 * builders' output, so it only has to prove where files go and which ones are left out. Several
 * cases ask for deliberately wrong lengths or short records, because fixtures for damaged boards
 * depend on the builders obeying such requests.
 */
#include "makeboard/board_writer.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "makeboard/board_date.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat::board {
namespace {

using reader::Byte;
using reader::Long;
using reader::Text;
using reader::Word;

TEST(ConfigFileBytes, PutsEachFieldAtItsOffset) {
  const std::string bytes = ConfigFileBytes(
      {.board_name = "Riverside Data Exchange", .user_path = "USERS\\", .max_conference = 20});
  ASSERT_EQ(bytes.size(), kConfigRecordSize);
  EXPECT_EQ(Text(bytes, kBoardNameOffset), "Riverside Data Exchange");
  EXPECT_EQ(Text(bytes, kUserPathOffset), "USERS\\");
  EXPECT_EQ(Word(bytes, kMaxConferenceOffset), 20);
}

// The length and size overrides replace what would be derived from the strings and the layout, so
// a fixture can claim 31 characters for the 9 of "Riverside".
TEST(ConfigFileBytes, OverridesWriteBadLengthsAndShortRecords) {
  const std::string bytes = ConfigFileBytes({.board_name = "Riverside",
                                             .user_path = "",
                                             .max_conference = 0xFFFF,
                                             .board_name_length = 31,
                                             .user_path_length = 61,
                                             .config_size = 803});
  ASSERT_EQ(bytes.size(), 803u);  // the maximum-conference word is cut off
  EXPECT_EQ(Byte(bytes, kBoardNameOffset), 31);
  EXPECT_EQ(bytes.substr(kBoardNameOffset + 1, 9), "Riverside");
  EXPECT_EQ(Byte(bytes, kUserPathOffset), 61);
  // The word is read from a second, full-length image, because the 803-byte one ends before it.
  EXPECT_EQ(Word(ConfigFileBytes({.max_conference = 0xFFFF}), kMaxConferenceOffset), 0xFFFF);
  // 0x10000 is one more than a 16-bit word can hold; it has to be refused, since cutting it to 16
  // bits would store 0.
  EXPECT_THROW(ConfigFileBytes({.max_conference = 0x10000}), std::invalid_argument);
}

TEST(DescFileBytes, RecordPerConferenceUpToTheHighestListed) {
  // Conference 7 is listed before 2 to show that a record's place comes from its number and not
  // from the list order.
  const std::string bytes = DescFileBytes(
      {{.number = 7, .description = "Programming Languages", .message_path = "MSGS\\"},
       {.number = 2, .description = "Retired", .description_length = 26}});
  // Records are indexed from conference 0, so a highest number of 7 needs eight of them.
  ASSERT_EQ(bytes.size(), 8 * kDescRecordSize);
  const size_t seven = 7 * kDescRecordSize;
  EXPECT_EQ(Text(bytes, seven + kDescriptionOffset), "Programming Languages");
  EXPECT_EQ(Text(bytes, seven + kMessagePathOffset), "MSGS\\");
  EXPECT_EQ(Byte(bytes, 2 * kDescRecordSize + kDescriptionOffset), 26);
  EXPECT_EQ(Byte(bytes, 2 * kDescRecordSize + kMessagePathOffset), 0);  // no path: no conference
  // These are records 3 to 6, the gap between the two listed conferences.
  EXPECT_EQ(bytes.substr(3 * kDescRecordSize, 4 * kDescRecordSize),
            std::string(4 * kDescRecordSize, '\0'));  // unlisted records are empty
}

TEST(MessageFileBytes, TwoLeadingBlocksThenOneBlockPerEntry) {
  const int32_t date = DayNumberOf(1993, 3, 14);
  const std::string bytes =
      MessageFileBytes({{.number = 1207, .date = date},
                        {.text_block = true},
                        {.number = 1208, .date = date + 1, .status = kStatusDeleted, .marker = 1}},
                       100);
  // Two leading blocks and three entries make five whole blocks; the last argument adds 100 bytes
  // that do not fill a sixth.
  ASSERT_EQ(bytes.size(), 5 * kMessageBlockSize + 100);
  EXPECT_EQ(bytes.substr(0, 2 * kMessageBlockSize), std::string(2 * kMessageBlockSize, '\0'));

  const std::string_view first = std::string_view(bytes).substr(2 * kMessageBlockSize, 512);
  EXPECT_EQ(Word(first, kHeaderMarkerOffset), 0);
  EXPECT_EQ(Word(first, kMessageNumberOffset), 1207);
  EXPECT_EQ(Word(first, kMessageDateOffset), date);
  // The first entry sets no status, so this also pins the default to active.
  EXPECT_EQ(Word(first, kMessageStatusOffset), kStatusActive);

  const std::string_view text = std::string_view(bytes).substr(3 * kMessageBlockSize, 512);
  EXPECT_NE(Word(text, kHeaderMarkerOffset), 0);  // never mistaken for a header
  EXPECT_TRUE(std::isalpha(Byte(text, 0)));

  const std::string_view third = std::string_view(bytes).substr(4 * kMessageBlockSize, 512);
  EXPECT_EQ(Word(third, kHeaderMarkerOffset), 1);
  EXPECT_EQ(Word(third, kMessageNumberOffset), 1208);
  // Only the inactive bit is compared, so this check does not depend on the other bits of the
  // stored status.
  EXPECT_EQ(Word(third, kMessageStatusOffset) & kStatusInactiveBit, kStatusInactiveBit);
  EXPECT_NE(Byte(bytes, 5 * kMessageBlockSize), 0);  // the partial block is text too
}

TEST(UserFileBytes, HeaderRecordThenUsersAtWholeRecords) {
  const std::string bytes =
      UserFileBytes({{.name = "Adam Baker"}, {.name = "Gordon Pell", .marker = 0xFFFFFFFF}}, 1000);
  // One header record and two users at 1000 bytes each: the header takes a whole record, which
  // puts user r at r * 1000.
  ASSERT_EQ(bytes.size(), 3000u);
  EXPECT_EQ(Word(bytes, kUserRecordSizeOffset), 1000);
  EXPECT_EQ(bytes.substr(kUserHeaderSize, 1000 - kUserHeaderSize),
            std::string(1000 - kUserHeaderSize, '\0'));
  EXPECT_EQ(Long(bytes, 1000 + kUserMarkerOffset), 0u);
  EXPECT_EQ(Text(bytes, 1000 + kUserNameOffset), "Adam Baker");
  EXPECT_EQ(Long(bytes, 2000 + kUserMarkerOffset), 0xFFFFFFFFu);
  EXPECT_EQ(Text(bytes, 2000 + kUserNameOffset), "Gordon Pell");
}

// A conference's join flag is bit n % 8 of byte 678 + n / 8, and its last-read entry starts at 872
// + 4 * n. For 999 that is bit 7 (0x80) of byte 678 + 124 = 802, and offset 872 + 3996 = 4868. The
// cases cover both ends of the first byte, the step into the second, and the highest conference.
TEST(UserFileBytes, JoinBitsAndLastReadEntriesByConference) {
  struct Case {
    int conference;
    size_t join_byte;
    int join_bit_value;
    size_t last_read_offset;
  };
  for (const Case& c : {Case{0, 678, 0x01, 872}, Case{7, 678, 0x80, 900}, Case{8, 679, 0x01, 904},
                        Case{999, 802, 0x80, 4868}}) {
    const std::string bytes = UserFileBytes(
        {{.name = "Grace Holt", .joined = {c.conference}, .last_read = {{c.conference, 1349}}}});
    // No length is given, so the size check below also proves that the file ends right after its
    // single user record.
    const std::string_view record = std::string_view(bytes).substr(kDefaultUserRecordSize);
    ASSERT_EQ(record.size(), size_t(kDefaultUserRecordSize)) << c.conference;
    // 125 bytes hold the 1000 flags for conferences 0 to 999; all are checked, so a stray bit
    // elsewhere in the bitmap fails too.
    for (size_t offset = kJoinBitmapOffset; offset < kJoinBitmapOffset + 125; ++offset) {
      EXPECT_EQ(Byte(record, offset), offset == c.join_byte ? c.join_bit_value : 0)
          << "conference " << c.conference << " byte " << offset;
    }
    EXPECT_EQ(Word(record, c.last_read_offset), 1349) << c.conference;
    // An entry is four bytes wide but the number fills only its first word; the second must stay
    // zero.
    EXPECT_EQ(Word(record, c.last_read_offset + 2), 0) << c.conference;
  }
}

TEST(UserFileBytes, OverridesAndShortRecords) {
  // Records are laid out every 700 bytes while the header claims 40000, so the real and the stated
  // size can disagree. The total is 2 * 700 + 10 = 1410 bytes.
  UserFile file{
      .record_size = 700,
      .stored_record_size = 40000,
      .users = {{.name = "Ivan Jones", .name_length = 26, .joined = {7}, .last_read = {{7, 1349}}}},
      .trailing_bytes = 10};
  const std::string bytes = UserFileBytes(file);
  ASSERT_EQ(bytes.size(), 1410u);
  EXPECT_EQ(Word(bytes, kUserRecordSizeOffset), 40000);
  EXPECT_EQ(Byte(bytes, 700 + kUserNameOffset), 26);
  // Byte 678 still fits in a 700-byte record, so the join flag is kept although the last-read
  // entry is not.
  EXPECT_EQ(Byte(bytes, 700 + kJoinBitmapOffset), 0x80);
  // The last-read entry lies past the 700-byte record and is left out.
  EXPECT_EQ(bytes.substr(1400), std::string(10, '\0'));
  // Even with no users to store, a record size of 15 is refused.
  EXPECT_THROW(UserFileBytes({}, 15), std::invalid_argument);
}

// The drive letter is dropped, backslashes become slashes and the closing separator goes. An empty
// path means the board folder itself.
TEST(HostDirectoryOf, DosPathsLandUnderTheBoardFolder) {
  EXPECT_EQ(HostDirectoryOf("/b", "USERS\\"), "/b/USERS");
  EXPECT_EQ(HostDirectoryOf("/b", "C:\\BOARD\\MSGS\\"), "/b/BOARD/MSGS");
  EXPECT_EQ(HostDirectoryOf("/b", "MSGS/OLD/"), "/b/MSGS/OLD");
  EXPECT_EQ(HostDirectoryOf("/b", ""), "/b");
}

TEST(WriteBoard, WritesTheFourFilesWhereTheirPathsPoint) {
  const reader::ScratchDir dir("write_board");
  Board board;
  // The user path carries a drive and two folders that do not exist yet, so the write has to
  // create them below the scratch folder.
  board.config = {.board_name = "Riverside", .user_path = "C:\\BBS\\USERS\\", .max_conference = 9};
  // Three ways to treat a message file: conference 1 gets one, 3 has a path but asks for none to
  // be written, and 4 has no path at all.
  board.conferences = {{.number = 1,
                        .description = "General",
                        .message_path = "MSGS\\",
                        .messages = {{.number = 5, .date = DayNumberOf(1993, 1, 2)}}},
                       {.number = 3,
                        .description = "Missing file",
                        .message_path = "MSGS\\",
                        .write_message_file = false},
                       {.number = 4, .description = "No path"}};
  board.users.users = {{.name = "Carol Diaz", .joined = {1}}};
  WriteBoard(dir.path().string(), board);

  const auto& root = dir.path();
  EXPECT_EQ(reader::FileBytes(root / "MAKEWILD.DAT"), ConfigFileBytes(board.config));
  EXPECT_EQ(reader::FileBytes(root / "CONFDESC.DAT"), DescFileBytes(board.conferences));
  EXPECT_EQ(reader::FileBytes(root / "BBS/USERS/ALLUSERS.DAT"), UserFileBytes(board.users));
  // Conference numbers are padded to three digits in message file names, so 1 becomes MSG001.
  EXPECT_EQ(reader::FileBytes(root / "MSGS/MSG001.DAT"),
            MessageFileBytes(board.conferences[0].messages));
  EXPECT_FALSE(std::filesystem::exists(root / "MSGS/MSG003.DAT"));
  EXPECT_FALSE(std::filesystem::exists(root / "MSGS/MSG004.DAT"));
}

}  // namespace
}  // namespace rolstat::board
