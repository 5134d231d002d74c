// The sample board is checked figure by figure for conference 7, so that an
// edit of the sample cannot silently change the report it is known to give.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/layouts.h"
#include "makeboard/board_date.h"
#include "makeboard/board_text.h"
#include "makeboard/board_writer.h"
#include "support/example_board.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat::board {
namespace {

using reader::Byte;
using reader::Long;
using reader::Text;
using reader::Word;

// The source tree, as the build names it (a build may map __FILE__ to
// another path, as Debian's does).
const std::filesystem::path kSourceDir = ROLSTAT_SOURCE_DIR;
const std::filesystem::path kSampleText = kSourceDir / "examples" / "sample-board.txt";

TEST(SampleBoard, ConferenceSevenHoldsTheKnownFigures) {
  const Board board = ReadBoardText(kSampleText.string());
  EXPECT_EQ(board.config.board_name, "Riverside Data Exchange");
  EXPECT_EQ(board.config.max_conference, 20);

  const std::string desc = DescFileBytes(board.conferences);
  EXPECT_EQ(Text(desc, 7 * kDescRecordSize + kDescriptionOffset), "Programming Languages");
  const auto seven = std::find_if(board.conferences.begin(), board.conferences.end(),
                                  [](const ConferenceEntry& e) { return e.number == 7; });
  ASSERT_NE(seven, board.conferences.end());
  const std::string messages = MessageFileBytes(seven->messages, seven->trailing_bytes);
  int active = 0, low = 0xFFFF, high = 0, oldest = 0xFFFF, newest = 0;
  for (size_t k = kFirstHeaderBlock; (k + 1) * kMessageBlockSize <= messages.size(); ++k) {
    const std::string_view block = std::string_view(messages).substr(k * kMessageBlockSize, 512);
    if (Word(block, kHeaderMarkerOffset) != 0) continue;
    if (Word(block, kMessageStatusOffset) & kStatusInactiveBit) continue;
    ++active;
    low = std::min(low, Word(block, kMessageNumberOffset));
    high = std::max(high, Word(block, kMessageNumberOffset));
    oldest = std::min(oldest, Word(block, kMessageDateOffset));
    newest = std::max(newest, Word(block, kMessageDateOffset));
  }
  EXPECT_EQ(active, 143);
  EXPECT_EQ(low, 1207);
  EXPECT_EQ(high, 1349);
  EXPECT_EQ(oldest, DayNumberOf(1993, 3, 14));
  EXPECT_EQ(newest, DayNumberOf(1993, 11, 2));

  const std::string users = UserFileBytes(board.users);
  const size_t size = size_t(Word(users, kUserRecordSizeOffset));
  std::vector<std::pair<std::string, int>> joined;
  for (size_t at = size; at + size <= users.size(); at += size) {
    const std::string_view record = std::string_view(users).substr(at, size);
    if (Long(record, kUserMarkerOffset) != 0 || (Byte(record, kJoinBitmapOffset) & 0x80) == 0) {
      continue;
    }
    joined.emplace_back(Text(record, kUserNameOffset),
                        Word(record, kLastReadTableOffset + 7 * kLastReadEntrySize));
  }
  const std::vector<std::pair<std::string, int>> expected = {{"Adam Baker", 1349},
                                                             {"Carol Diaz", 1320},
                                                             {"Ed Franklin", 1100},
                                                             {"Grace Holt", 1349},
                                                             {"Ivan Jones", 0}};
  EXPECT_EQ(joined, expected);
}

// The Debian package's own test (debian/tests/sample-board) holds the
// installed program to the report the sample board gives: the worked
// example, which the other tests prove.
TEST(SampleBoard, PackageTestExpectsTheWorkedExample) {
  EXPECT_EQ(reader::FileBytes(kSourceDir / "debian" / "tests" / "sample-board.RPT"),
            ExampleReport());
}

}  // namespace
}  // namespace rolstat::board
