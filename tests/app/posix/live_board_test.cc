// A board that keeps working while the report runs: this test process
// appends message blocks and user records and rewrites user records of the
// very files the real program is scanning. The program must end on one of
// its own exits, and never hold the board's writes up: no lock of any kind
// on the board's files shows while it runs.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "makeboard/board_writer.h"
#include "makeboard/large_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

constexpr int kRecordSize = 1024;
constexpr int kUsers = 20000;
// Appends are capped so that the scans, which read to the end of the file,
// are sure to catch up with the board and finish.
constexpr int kMostMessageAppends = 2000;
constexpr int kMostUserAppends = 200;

// Writes `bytes` with one call.
bool Write(int fd, const std::string& bytes, off_t offset, bool append) {
  const ssize_t n = append ? write(fd, bytes.data(), bytes.size())
                           : pwrite(fd, bytes.data(), bytes.size(), offset);
  return n == static_cast<ssize_t>(bytes.size());
}

// A file as the kernel's table of locks names it: "major:minor:inode".
std::string LockName(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return path;
  char name[64];
  std::snprintf(name, sizeof name, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  return name;
}

// Whether anyone holds or waits for a lock (flock, fcntl, a lease) on a
// file of `names`, by the kernel's table.
bool Locked(const std::vector<std::string>& names) {
  std::ifstream table("/proc/locks");
  for (std::string line; std::getline(table, line);) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      for (const std::string& name : names) {
        if (word == name) return true;
      }
    }
  }
  return false;
}

std::string UserRecord(std::mt19937& random) {
  std::string record(kRecordSize, '\0');
  if (random() % 2 == 0) {
    // What the board writes: a user joined to the conference or not.
    board::UserEntry user{.name = "Caller " + std::to_string(random() % 100000)};
    if (random() % 2 == 0) user.joined = {7};
    user.last_read = {{7, static_cast<int>(random() % 65536)}};
    board::PutUserRecord(user, reinterpret_cast<uint8_t*>(record.data()), record.size());
  } else {
    // A record caught half-written, or damaged: any bytes at all.
    for (char& c : record) c = static_cast<char>(random());
  }
  return record;
}

std::string MessageBlock(std::mt19937& random, int number) {
  std::string block(512, '\0');
  const board::MessageHeader header{.number = number % 65536,
                                    .date = 33000 + static_cast<int32_t>(random() % 3000),
                                    .text_block = random() % 3 == 0};
  board::PutMessageBlock(header, random(), reinterpret_cast<uint8_t*>(block.data()));
  return block;
}

TEST(LiveBoard, WritesDuringTheRunNeitherCrashItNorWait) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteLargeBoard(tree.Root(),
                         {.message_blocks = 200000, .users = kUsers, .record_size = kRecordSize});
  const std::string messages = tree.Path("MSGS/MSG007.DAT");
  const std::string users = tree.Path("USERS/ALLUSERS.DAT");

  // A key waits on stdin in case the run ends on the countdown.
  ProgramProcess process({.arguments = {"7"}, .directory = tree.Root(), .input = "x"});
  ASSERT_TRUE(process.started());
  const int message_fd = open(messages.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  const int user_fd = open(users.c_str(), O_WRONLY | O_CLOEXEC);
  const int user_append_fd = open(users.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(message_fd, 0);
  ASSERT_GE(user_fd, 0);
  ASSERT_GE(user_append_fd, 0);

  std::mt19937 random(7);
  int writes = 0;
  int failed_writes = 0;
  int message_appends = 0;
  int user_appends = 0;
  // The table of locks is looked at beside the writes, as often as it can
  // be read, until the run has ended.
  const std::vector<std::string> board_files = {LockName(messages), LockName(users)};
  std::atomic<bool> run_over{false};
  int looks = 0;
  int looks_at_a_lock = 0;
  std::thread watcher([&] {
    while (!run_over) {
      looks_at_a_lock += Locked(board_files);
      ++looks;
    }
  });
  for (int i = 0; process.Running(); ++i) {
    const off_t record = 1 + static_cast<off_t>(random() % kUsers);
    failed_writes += !Write(user_fd, UserRecord(random), record * kRecordSize, false);
    ++writes;
    if (i % 8 == 0 && message_appends < kMostMessageAppends) {
      failed_writes += !Write(message_fd, MessageBlock(random, 60000 + message_appends), 0, true);
      ++message_appends;
      ++writes;
    }
    if (i % 64 == 0 && user_appends < kMostUserAppends) {
      failed_writes += !Write(user_append_fd, UserRecord(random), 0, true);
      ++user_appends;
      ++writes;
    }
  }
  const ProgramResult result = process.Wait();
  run_over = true;
  watcher.join();
  close(message_fd);
  close(user_fd);
  close(user_append_fd);

  ASSERT_FALSE(result.timed_out);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_GE(result.status, 0);
  EXPECT_LE(result.status, 4);
  // The final screen comes only through the program's own exit, after the
  // whole run: a crash on the way would leave none.
  EXPECT_EQ(ScreenLines(result.output).size(), 25u) << result.output;
  if (result.status == 0) {
    EXPECT_NE(result.output.find("Output file: CONF007.RPT, is complete"), std::string::npos);
  }

  EXPECT_EQ(failed_writes, 0);
  EXPECT_GE(writes, 100) << "the run ended before the board got going";
  EXPECT_GT(message_appends, 0);
  EXPECT_GT(user_appends, 0);
  // Nothing the program does may hold a write up: no lock on the board's
  // files, at any look while it ran.
  EXPECT_GT(looks, 0);
  EXPECT_EQ(looks_at_a_lock, 0);
}

}  // namespace
}  // namespace rolstat
