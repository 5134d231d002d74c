// Two runs of one conference at once, end to end with the real program:
// run A is held in its user scan by the read stand-in
// (support/preload/read_gate.cc) while run B makes the report anew, or is
// killed halfway, held the same way. Then A goes on and ends: the report's
// name no longer stands for A's file, so A does not claim "complete" and
// leaves B's report as it is.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// Only against a hang: every wait ends on an event long before.
constexpr int kHangMs = kHangGuardMs;
// Where in the user file a run is held: past every read of the message
// file, which is far smaller, and well before the user file's end.
constexpr long long kGateOffset = 1ll << 20;

#ifdef ROLSTAT_READ_GATE_LIBRARY
constexpr const char* kReadGateLibrary = ROLSTAT_READ_GATE_LIBRARY;
#else
constexpr const char* kReadGateLibrary = nullptr;  // a cross build: no stand-in
#endif

// The crossing board with a user file of 2 MiB: the joined users, then
// enough others to take the scan past the gate.
board::Board WideBoard() {
  board::Board b = CrossingBoard();
  for (int u = 0; u < 2048; ++u) b.users.users.push_back({.name = "Passer " + std::to_string(u)});
  return b;
}

// rolstat 3 in `directory`, held at its first read at or past kGateOffset
// until Release().
class HeldRun {
 public:
  explicit HeldRun(const std::string& directory) {
    int reached[2] = {-1, -1};
    int release[2] = {-1, -1};
    if (pipe2(reached, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) return;
    reached_ = reached[0];
    release_ = release[1];
    // The run's own ends go into it, and into no later process.
    fcntl(reached[1], F_SETFD, 0);
    fcntl(release[0], F_SETFD, 0);
    process_ = std::make_unique<ProgramProcess>(ProgramOptions{
        .arguments = {"3"},
        .directory = directory,
        .environment = PreloadedEnvironment(
            kReadGateLibrary, "ROLSTAT_READ_GATE=" + std::to_string(kGateOffset) + "," +
                                  std::to_string(reached[1]) + "," + std::to_string(release[0]))});
    close(reached[1]);
    close(release[0]);
  }
  ~HeldRun() {
    process_.reset();  // killed if it still runs
    for (const int fd : {reached_, release_}) {
      if (fd >= 0) close(fd);
    }
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  // True once the run is held at the gate; false when it ended first.
  bool WaitHeld() {
    if (process_ == nullptr || !process_->started()) return false;
    pollfd entry{reached_, POLLIN, 0};
    while (true) {
      const int ready = poll(&entry, 1, kHangMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        ADD_FAILURE() << "the run hung before the gate";
        return false;
      }
      char mark = 0;
      return read(reached_, &mark, 1) == 1;
    }
  }
  ProgramResult Release() {
    const char go = 'G';
    EXPECT_EQ(write(release_, &go, 1), 1);
    return process_->Wait(kHangMs);
  }
  void Kill() { process_.reset(); }

 private:
  int reached_ = -1;
  int release_ = -1;
  std::unique_ptr<ProgramProcess> process_;
};

struct SecondRun {
  const char* name;
  bool killed;  // held like the first and killed there, else run to its end
};
void PrintTo(const SecondRun& c, std::ostream* os) { *os << c.name; }

class OverlappingRunsTest : public testing::TestWithParam<SecondRun> {};

TEST_P(OverlappingRunsTest, TheSlowerRunNeverClaimsTheOthersFile) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  if (kReadGateLibrary == nullptr) GTEST_SKIP() << "no stand-in for pread in this build";
  HostTree tree;
  board::WriteBoard(tree.Root(), WideBoard());
  const TreeContents board_before = ContentsOf(tree.Root());
  const std::string report = tree.Path("CONF003.RPT");

  HeldRun first(tree.Root());
  ASSERT_TRUE(first.WaitHeld()) << "the first run never reached its user scan's gate";
  if (GetParam().killed) {
    HeldRun second(tree.Root());
    ASSERT_TRUE(second.WaitHeld()) << "the second run never reached its user scan's gate";
    second.Kill();
  } else {
    const ProgramResult second =
        RunProgram({.arguments = {"3"}, .directory = tree.Root()}, kHangMs);
    ASSERT_EQ(second.status, 0) << second.output << second.errors;
  }
  struct stat others {};
  ASSERT_EQ(lstat(report.c_str(), &others), 0);
  const std::string others_bytes = board::reader::FileBytes(report);

  const ProgramResult result = first.Release();
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 4) << result.output << result.errors;
  EXPECT_EQ(result.output.find("is complete"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("CONF003.RPT was replaced during the run"), std::string::npos)
      << result.output;
  EXPECT_NE(result.errors.find("rolstat: cannot write CONF003.RPT: another run or program "
                               "replaced it during this run (failure 77)\n"),
            std::string::npos)
      << result.errors;
  // The other run's report stands as it was, and nothing else is new.
  struct stat now {};
  ASSERT_EQ(lstat(report.c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, others.st_ino);
  EXPECT_EQ(board::reader::FileBytes(report), others_bytes);
  EXPECT_EQ(ChangedPaths(board_before, ContentsOf(tree.Root())),
            std::vector<std::string>{"CONF003.RPT"});
}

INSTANTIATE_TEST_SUITE_P(Runs, OverlappingRunsTest,
                         testing::Values(SecondRun{"SecondRunCompletes", false},
                                         SecondRun{"SecondRunKilledHalfway", true}),
                         [](const testing::TestParamInfo<SecondRun>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace rolstat
