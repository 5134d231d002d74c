// What every file system behind the seam does with the board's files, held
// the same on this host's real files and in memory: the kinds and lists of
// entries, and reads at positions. (What the board appends meanwhile, and
// the refusals of handles and of what is no file, are the file layer's
// contract, tests/data/file_request_test.cc, on the same backends.)

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/board_files.h"

namespace rolstat {
namespace {

class FileSystemContract : public testing::TestWithParam<Backend> {
 protected:
  FileSystemContract() : board_(GetParam().make()) {}

  FileSystem& Files() { return board_->Files(); }
  std::string Path(const std::string& relative) { return board_->Root() + "/" + relative; }
  uint16_t Open(const std::string& relative) {
    uint16_t handle = 0;
    EXPECT_EQ(Files().Open(Path(relative), handle), 0) << relative;
    return handle;
  }
  // Up to `count` bytes read at `position` (-1: where the last read ended).
  std::string Read(uint16_t handle, int64_t position, size_t count) {
    std::string scratch(count, ' ');
    ReadBytes got;
    EXPECT_EQ(
        Files().Read(handle, position, count, 1, reinterpret_cast<uint8_t*>(scratch.data()), got),
        0);
    return std::string(reinterpret_cast<const char*>(got.data), got.size);
  }

  std::unique_ptr<BoardFiles> board_;
};

TEST_P(FileSystemContract, KindsAndListsOfEntries) {
  board_->AddFile("bbs/MAKEWILD.DAT", "");
  board_->AddDirectory("bbs/MSGS");
  EXPECT_EQ(Files().Kind(Path("bbs/MAKEWILD.DAT")), EntryKind::kFile);
  EXPECT_EQ(Files().Kind(Path("bbs/MSGS")), EntryKind::kDirectory);
  EXPECT_EQ(Files().Kind(Path("bbs/NONE.DAT")), EntryKind::kNone);
  EXPECT_EQ(Files().Kind(""), EntryKind::kNone);
  std::vector<std::string> names = Files().List(Path("bbs"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"MAKEWILD.DAT", "MSGS"}));
  EXPECT_TRUE(Files().List(Path("none")).empty());
}

TEST_P(FileSystemContract, ReadsAtPositionsAndNothingPastTheEnd) {
  board_->AddFile("MSG001.DAT", "abcdefghij");
  const uint16_t handle = Open("MSG001.DAT");
  EXPECT_EQ(Read(handle, 7, 8), "hij");
  // The current position: after the bytes read.
  EXPECT_EQ(Read(handle, -1, 8), "");
  EXPECT_EQ(Read(handle, 1000000, 8), "");
  EXPECT_EQ(Read(handle, 2, 3), "cde");
  EXPECT_EQ(Read(handle, -1, 2), "fg");
  EXPECT_EQ(Files().Close(handle), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, FileSystemContract, testing::ValuesIn(HostAndMemory()),
                         [](const testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rolstat
