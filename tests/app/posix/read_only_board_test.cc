// The program never writes the board's data files: a real run on a board
// whose files are read-only leaves every byte and every time stamp of them
// as it was. Tests may run as root, where the file modes stop no write, so
// this holds the program itself to it.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

board::Board ReadOnlyBoard() {
  return SmallBoard{.messages = NumberedMessages(1, 40, board::DayNumberOf(1993, 1, 2), 4),
                    .users = NumberedReaders("User", 12, 3, 0, 3),
                    .other_conferences = {Conference(0, "Main")}}
      .Build();
}

struct FileSnapshot {
  std::string bytes;
  struct stat info {};
};

FileSnapshot Snapshot(const std::string& path) {
  FileSnapshot snapshot;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  snapshot.bytes = bytes.str();
  stat(path.c_str(), &snapshot.info);
  return snapshot;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::set<std::string> EntriesUnder(const std::string& root) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    names.insert(std::filesystem::relative(entry.path(), root).string());
  }
  return names;
}

TEST(ReadOnlyBoard, ARunLeavesEveryDataFileAsItWas) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), ReadOnlyBoard());
  const std::string files[] = {"MAKEWILD.DAT", "CONFDESC.DAT", "MSGS/MSG003.DAT",
                               "USERS/ALLUSERS.DAT"};
  std::map<std::string, FileSnapshot> before;
  for (const std::string& file : files) {
    ASSERT_EQ(chmod(tree.Path(file).c_str(), 0444), 0) << file;
    before[file] = Snapshot(tree.Path(file));
    ASSERT_FALSE(before[file].bytes.empty()) << file;
  }
  const std::set<std::string> entries_before = EntriesUnder(tree.Root());

  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree.Root()});
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Output file: CONF003.RPT, is complete"), std::string::npos)
      << result.output;

  for (const std::string& file : files) {
    const FileSnapshot after = Snapshot(tree.Path(file));
    EXPECT_EQ(after.bytes, before[file].bytes) << file;
    EXPECT_EQ(after.info.st_size, before[file].info.st_size) << file;
    EXPECT_EQ(after.info.st_ino, before[file].info.st_ino) << file;
    EXPECT_EQ(after.info.st_mode, before[file].info.st_mode) << file;
    EXPECT_TRUE(SameTime(after.info.st_mtim, before[file].info.st_mtim)) << file;
    // A write, a truncation or a change of mode would move the change time too.
    EXPECT_TRUE(SameTime(after.info.st_ctim, before[file].info.st_ctim)) << file;
  }
  // Nothing new beside the data files: no lock or scratch file, just the report.
  std::set<std::string> expected = entries_before;
  expected.insert("CONF003.RPT");
  EXPECT_EQ(EntriesUnder(tree.Root()), expected);
}

}  // namespace
}  // namespace rolstat
