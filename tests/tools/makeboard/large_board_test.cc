/*
 * Generates a small board with the large-board writer and recounts the files byte by byte, so the
 * counts it returns can be trusted as expected results by tests that scan such boards. The recount
 * uses the raw layout offsets and the same rules for what is a header, what is active and who has
 * joined. Further tests require equal parameters to give equal files, and too short a user record
 * to be refused.
 */
#include "makeboard/large_board.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "makeboard/board_writer.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat::board {
namespace {

using reader::Byte;
using reader::FileBytes;
using reader::Long;
using reader::Text;
using reader::Word;

// Conference 12 needs records of at least 922 bytes, because its last-read word starts at 872 + 4
// * 12 = 920; 1000 leaves room for it.
constexpr LargeBoardParams kSmall{
    .message_blocks = 300, .users = 40, .record_size = 1000, .conference = 12, .seed = 99};

TEST(WriteLargeBoard, WritesTheAskedBlocksAndRecordsWithCountsThatMatchTheirContent) {
  const reader::ScratchDir dir("large_board");
  const LargeBoardCounts counts = WriteLargeBoard(dir.path().string(), kSmall);

  const std::string config = FileBytes(dir.path() / "MAKEWILD.DAT");
  EXPECT_EQ(Word(config, kMaxConferenceOffset), 12);
  const std::string desc = FileBytes(dir.path() / "CONFDESC.DAT");
  EXPECT_EQ(Text(desc, 12 * kDescRecordSize + kMessagePathOffset), "MSGS\\");

  const std::string messages = FileBytes(dir.path() / "MSGS" / MessageFileName(12));
  ASSERT_EQ(messages.size(), 300 * kMessageBlockSize);
  size_t headers = 0, active = 0;
  int previous_date = 0;
  for (size_t k = kFirstHeaderBlock; k < 300; ++k) {
    const std::string_view block = std::string_view(messages).substr(k * kMessageBlockSize, 512);
    if (Word(block, kHeaderMarkerOffset) != 0) {
      // The first block after the leading ones must be a header, since text there would belong to
      // no message.
      EXPECT_NE(k, kFirstHeaderBlock);
      continue;
    }
    ++headers;
    if ((Word(block, kMessageStatusOffset) & kStatusInactiveBit) == 0) ++active;
    // The headers counter has already been raised, so numbers must run 1, 2, 3 and on without a
    // gap, whatever text lies between.
    EXPECT_EQ(Word(block, kMessageNumberOffset), int(headers));
    EXPECT_GE(Word(block, kMessageDateOffset), previous_date);
    previous_date = Word(block, kMessageDateOffset);
  }
  EXPECT_EQ(headers, counts.headers);
  EXPECT_EQ(active, counts.active_headers);
  EXPECT_GT(active, 0u);
  // 298 is the 300 blocks less the two leading ones.
  EXPECT_LT(headers, 298u);  // some blocks are text

  const std::string users = FileBytes(dir.path() / "USERS" / "ALLUSERS.DAT");
  // The header record comes on top of the 40 users.
  ASSERT_EQ(users.size(), 41u * 1000);
  EXPECT_EQ(Word(users, kUserRecordSizeOffset), 1000);
  size_t joined = 0;
  for (size_t r = 1; r <= 40; ++r) {
    const std::string_view record = std::string_view(users).substr(r * 1000, 1000);
    EXPECT_FALSE(Text(record, kUserNameOffset).empty());
    // Conference 12 is bit 4 (0x10) of the bitmap's byte 1. A user with a nonzero marker is not
    // counted even when the bit is set.
    if (Long(record, kUserMarkerOffset) == 0 && (Byte(record, kJoinBitmapOffset + 1) & 0x10)) {
      ++joined;
    }
  }
  EXPECT_EQ(joined, counts.joined_users);
}

TEST(WriteLargeBoard, TheSameParametersGiveTheSameBytes) {
  // Separate folders keep the second run from overwriting the first before the two are compared.
  const reader::ScratchDir first("large_board_a"), second("large_board_b");
  WriteLargeBoard(first.path().string(), kSmall);
  WriteLargeBoard(second.path().string(), kSmall);
  for (const char* file : {"MSGS/MSG012.DAT", "USERS/ALLUSERS.DAT"}) {
    EXPECT_EQ(FileBytes(first.path() / file), FileBytes(second.path() / file)) << file;
  }
}

TEST(WriteLargeBoard, RejectsRecordsTooShortForTheConference) {
  const reader::ScratchDir dir("large_board_short");
  LargeBoardParams params = kSmall;
  params.record_size = 919;  // conference 12's last-read word ends at byte 921
  EXPECT_THROW(WriteLargeBoard(dir.path().string(), params), std::invalid_argument);
}

}  // namespace
}  // namespace rolstat::board
