// What earlier runs left beside the report, end to end with the real
// program: a run removes a file of the program's own that a dead run left
// for the same report, and nothing else: not a live run's, not one its
// maker's lock still holds, not another user's, not a look-alike name, not
// a link or what it points to.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

// Only against a hang: a run here takes a fraction of a second.
constexpr int kHangMs = kHangGuardMs;

// A process number that no process has: a child's, once it has ended and
// been waited for. Numbers are handed out in turn, so it stays free for far
// longer than a test takes.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

struct Leftover {
  const char* what;
  // Makes the entry in `board` (and anything it needs in `outside`); gives
  // back its name, or "" where this host cannot make it. `held` is a
  // descriptor kept open until the run has ended, or -1.
  std::function<std::string(const HostTree& board, const HostTree& outside, pid_t gone, int& held)>
      arrange;
  bool removed;
};

std::string OwnPattern(pid_t maker, const std::string& rest = "-0-4711") {
  return ".CONF003.RPT." + std::to_string(maker) + rest;
}

std::string PlainFile(const HostTree& board, const std::string& name) {
  const std::string path = board.Path(name);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  EXPECT_GE(fd, 0) << name << ": " << strerror(errno);
  close(fd);
  return name;
}

const std::vector<Leftover>& Leftovers() {
  static const std::vector<Leftover> table = {
      {"a dead run's file",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, OwnPattern(gone));
       },
       true},
      {"a dead run's file of another attempt",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, OwnPattern(gone, "-63-0"));
       },
       true},
      {"a live run's file",
       [](const HostTree& b, const HostTree&, pid_t, int&) {
         return PlainFile(b, OwnPattern(getpid()));
       },
       false},
      // Its maker lives where this process cannot see it (another process
      // namespace or host) and holds its lock.
      {"a file its maker's lock holds",
       [](const HostTree& b, const HostTree&, pid_t gone, int& held) {
         const std::string name = PlainFile(b, OwnPattern(gone, "-1-1"));
         held = open(b.Path(name).c_str(), O_RDONLY | O_CLOEXEC);
         EXPECT_EQ(flock(held, LOCK_EX | LOCK_NB), 0) << strerror(errno);
         return name;
       },
       false},
      {"another user's file",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) -> std::string {
         if (geteuid() != 0) return "";  // only root may give a file away
         const std::string name = PlainFile(b, OwnPattern(gone, "-2-1"));
         EXPECT_EQ(chown(b.Path(name).c_str(), 65534, 65534), 0) << strerror(errno);
         return name;
       },
       false},
      {"another report's file",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, ".CONF004.RPT." + std::to_string(gone) + "-0-1");
       },
       false},
      {"a name with more after it",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, OwnPattern(gone, "-0-1.txt"));
       },
       false},
      {"a name short of a number",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, OwnPattern(gone, "-0"));
       },
       false},
      {"a name without the dot",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, OwnPattern(gone).substr(1));
       },
       false},
      {"a signed process number",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         return PlainFile(b, ".CONF003.RPT.+" + std::to_string(gone) + "-0-1");
       },
       false},
      {"a symbolic link to a file outside",
       [](const HostTree& b, const HostTree& outside, pid_t gone, int&) {
         const std::string name = OwnPattern(gone, "-3-1");
         std::filesystem::create_symlink(outside.Path("NOTES.TXT"), b.Path(name));
         return name;
       },
       false},
      {"a second name of a file outside",
       [](const HostTree& b, const HostTree& outside, pid_t gone, int&) {
         const std::string name = OwnPattern(gone, "-4-1");
         std::filesystem::create_hard_link(outside.Path("NOTES.TXT"), b.Path(name));
         return name;
       },
       false},
      {"a folder",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         const std::string name = OwnPattern(gone, "-5-1");
         std::filesystem::create_directory(b.Path(name));
         return name;
       },
       false},
      {"a named pipe",
       [](const HostTree& b, const HostTree&, pid_t gone, int&) {
         const std::string name = OwnPattern(gone, "-6-1");
         EXPECT_EQ(mkfifo(b.Path(name).c_str(), 0644), 0) << strerror(errno);
         return name;
       },
       false},
  };
  return table;
}

// All of the table at once in one board's folder, then one run: each entry
// is gone or as it was, and the report is complete.
TEST(Leftovers, OnlyADeadRunsOwnFilesAreRemoved) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree board;
  HostTree outside;
  board::WriteBoard(board.Root(), CrossingBoard());
  outside.AddFile("NOTES.TXT", "the operator's own notes\r\n");
  const pid_t gone = GonePid();
  std::vector<std::string> names;
  std::vector<int> held;
  for (const Leftover& leftover : Leftovers()) {
    int descriptor = -1;
    names.push_back(leftover.arrange(board, outside, gone, descriptor));
    if (descriptor >= 0) held.push_back(descriptor);
    if (names.back().empty()) std::cout << "not made here: " << leftover.what << "\n";
  }
  const TreeContents before = ContentsOf(board.Root());
  const TreeContents outside_before = ContentsOf(outside.Root());

  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = board.Root()}, kHangMs);
  for (const int descriptor : held) close(descriptor);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 0) << result.output << result.errors;

  const TreeContents after = ContentsOf(board.Root());
  std::vector<std::string> expected_changes = {"CONF003.RPT"};
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    SCOPED_TRACE(Leftovers()[i].what);
    struct stat info {};
    const bool there = lstat(board.Path(names[i]).c_str(), &info) == 0;
    EXPECT_EQ(there, !Leftovers()[i].removed) << names[i];
    if (!there) expected_changes.push_back(names[i]);
  }
  std::sort(expected_changes.begin(), expected_changes.end());
  std::vector<std::string> changed = ChangedPaths(before, after);
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, expected_changes) << "what is kept keeps its bytes, and nothing else is new";
  EXPECT_EQ(ChangedPaths(outside_before, ContentsOf(outside.Root())), std::vector<std::string>{});
}

}  // namespace
}  // namespace rolstat
