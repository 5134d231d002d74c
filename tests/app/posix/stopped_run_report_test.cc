// A run stopped by a signal in the middle of the user scan keeps, in the
// real report file, everything written before the signal came, though the
// report output holds bytes back. The run is
// whole and in-process, with the host's own report output and exit-signal
// handlers, over a board in the fake file system whose user file sends the
// signal when a chosen record is read.

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "app/run_sequence.h"
#include "data/layouts.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_environment.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_keyboard.h"
#include "fakes/fake_speaker.h"
#include "fakes/fake_terminal.h"
#include "makeboard/board_writer.h"
#include "platform/posix/posix_dos_names.h"
#include "platform/posix/posix_report_output.h"
#include "platform/posix/posix_signals.h"
#include "report/report_lines.h"
#include "support/board_run.h"
#include "support/host_tree.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

constexpr const char* kUserFile = "/board/USERS/ALLUSERS.DAT";
constexpr int kUsers = 40;
constexpr int kSignalAtUser = 18;  // 1-based: the record whose read is stopped

board::Board StoppedBoard() {
  board::Board b;
  b.config = {.board_name = "Late Shift", .user_path = "USERS\\", .max_conference = 9};
  b.conferences = {{.number = 3,
                    .description = "Night Talk",
                    .message_path = "MSGS\\",
                    .messages = {{.number = 5, .date = 34000}, {.number = 6, .date = 34001}}}};
  for (int u = 0; u < kUsers; ++u) {
    b.users.users.push_back(
        {.name = "Owl " + std::to_string(u), .joined = {3}, .last_read = {{3, 5}}});
  }
  return b;
}

// In place of a signal: a fault of the program itself, a write to a page
// that may not be written, which the system reports by SIGSEGV.
constexpr int kFault = -1;

[[noreturn]] void Fault() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page != MAP_FAILED) *static_cast<volatile char*>(page) = 1;
  _exit(98);  // no page to fault on
}

// The board's files, the user file sending `signal_number` when record
// `at_user` is read.
class SignallingFiles final : public FakeFileSystem {
 public:
  SignallingFiles(int signal_number, int64_t position)
      : signal_(signal_number), position_(position) {}

  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) override {
    if (PathOf(handle) == kUserFile && position >= position_) {
      if (signal_ == kFault) {
        Fault();
      } else {
        raise(signal_);
      }
    }
    return FakeFileSystem::Read(handle, position, count, most, scratch, got);
  }

 private:
  int signal_;
  int64_t position_;
};

// The whole run, as the program makes it, but for the devices and the files.
[[noreturn]] void RunUntilStopped(const std::string& directory, int signal_number,
                                  int64_t position) {
  ScopedCurrentDirectory inside(directory);
  InstallSignalHandlers();
  FakeTerminal terminal;
  FakeKeyboard keyboard;
  FakeSpeaker speaker;
  FakeClock clock(14 * 3600 + 5 * 60, "11-04-1993", "14:05:00");  // as BoardRun's
  SignallingFiles files(signal_number, position);
  FakeEnvironment environment;
  PosixDosNames names{files, environment};
  PosixReportOutput report;
  Platform platform{terminal, keyboard, speaker, clock, files, environment, names, report};
  InstallBoard(files, StoppedBoard());
  files.SetCurrentDirectory(kBoardDirectory);
  RunState state(platform);
  state.argument_text = "3";
  RunSequence(state);
  _exit(99);  // the signal did not stop it
}

class StoppedRunTest : public testing::TestWithParam<int> {};

TEST_P(StoppedRunTest, KeepsEveryLineWrittenBeforeTheSignal) {
  const int signal_number = GetParam();
  BoardRun clean;
  clean.Install(StoppedBoard());
  ASSERT_EQ(clean.Run("3"), 0);
  const std::string& report = clean.report.bytes();
  const int64_t record_size =
      board::reader::Word(board::UserFileBytes(StoppedBoard().users), kUserRecordSizeOffset);
  ASSERT_GT(record_size, 0);

  HostTree tree;
  EXPECT_EXIT(RunUntilStopped(tree.Root(), signal_number, record_size * kSignalAtUser),
              testing::KilledBySignal(signal_number), "");

  // The users before the stopped record were listed, two to a line: all of
  // it is in the file, down to the first entry of the unfinished line and
  // the blanks after it.
  const size_t list_start = report.find(std::string(kUserListHeading) + "\r\n") +
                            std::string(kUserListHeading).size() + 2;
  size_t kept = list_start;
  for (int line = 0; line < (kSignalAtUser - 1) / 2; ++line) kept = report.find("\r\n", kept) + 2;
  kept += 25 + 3 + 4 + 8;  // one entry, then the blanks before the second
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF003.RPT")), report.substr(0, kept));
}

// A fault of the program leaves the report as the run last wrote it out:
// the bytes it held back lie in memory that can no longer be trusted. The
// terminal is still given back, and the process ends by the fault's signal.
TEST(StoppedRun, AFaultWritesNothingOfWhatTheReportHeldBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's runtime keeps SIGSEGV for its own report";
#endif
  BoardRun clean;
  clean.Install(StoppedBoard());
  ASSERT_EQ(clean.Run("3"), 0);
  const std::string& report = clean.report.bytes();
  const int64_t record_size =
      board::reader::Word(board::UserFileBytes(StoppedBoard().users), kUserRecordSizeOffset);
  ASSERT_GT(record_size, 0);

  HostTree tree;
  EXPECT_EXIT(RunUntilStopped(tree.Root(), kFault, record_size * kSignalAtUser),
              testing::KilledBySignal(SIGSEGV), "");
  // Written out last before the user list.
  const size_t list_start = report.find(std::string(kUserListHeading) + "\r\n") +
                            std::string(kUserListHeading).size() + 2;
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF003.RPT")), report.substr(0, list_start));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRunTest, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace rolstat
