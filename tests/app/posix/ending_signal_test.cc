// A run ended by a signal, or by a fault of the program, in the middle of
// the user scan keeps in the report file every line finished before it,
// though the report output holds bytes back.
//
// The real program, first: every signal whose default action ends a process
// ends it as it would. The program is held in its user scan
// (support/posix/gated_user_scan.h), past the joined users' entries, which
// the report still holds back, when the signal comes. The signals are the
// host's own: each number it has, raised in a child at its default action,
// is in the table when that ends the child. The two the program ignores on
// purpose, SIGPIPE and SIGXFSZ (a write that cannot be made fails instead),
// leave the run going on to its complete report.
//
// Then the run whole and in-process, with the host's own report output and
// exit-signal handlers, over a board in the fake file system whose user
// file sends the signal, or makes the fault, when a chosen record is read:
// the line being listed is kept down to its first entry.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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
#include "support/posix/gated_user_scan.h"
#include "support/posix/program_run.h"
#include "support/small_board.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// Only against a hang: every wait ends on an event long before.
constexpr int kHangMs = kHangGuardMs;

// No core files from the signals that would write one, here or in the
// program (which inherits the limit).
void NoCoreFiles() {
  rlimit limit{};
  getrlimit(RLIMIT_CORE, &limit);
  limit.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &limit);
}

// Whether `signal_number`, raised at its default action, ends a child of
// this process. SIGKILL, which nothing can catch, is left out, and so is a
// signal this process may not even ask about (the C library keeps a few
// real-time signals for itself, and refuses a handler for them).
bool EndsAChild(int signal_number) {
  struct sigaction found {};
  if (signal_number == SIGKILL || sigaction(signal_number, nullptr, &found) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    NoCoreFiles();
    signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, WUNTRACED) < 0 && errno == EINTR) {
  }
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

std::vector<int> EndingSignals() {
  std::vector<int> found;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
#if defined(__SANITIZE_ADDRESS__)
    // A sanitized program's runtime keeps these for its own report.
    if (signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE) continue;
#endif
    if (EndsAChild(signal_number)) found.push_back(signal_number);
  }
  return found;
}

std::string NameOf(int signal_number) {
  if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) {
    return "RTMIN_" + std::to_string(signal_number - SIGRTMIN);
  }
  const char* name = sigabbrev_np(signal_number);
  return name != nullptr ? name : "SIGNAL_" + std::to_string(signal_number);
}

bool IgnoredByTheProgram(int signal_number) {
  return signal_number == SIGPIPE || signal_number == SIGXFSZ;
}

// The gate's two pipes: the program's ends go to it, this process keeps the
// others.
class Gate {
 public:
  Gate() {
    if (pipe2(reached_, O_CLOEXEC) != 0 || pipe2(release_, O_CLOEXEC) != 0) Close();
  }
  ~Gate() { Close(); }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  bool open() const { return reached_[0] >= 0 && release_[1] >= 0; }
  int program_reached() const { return reached_[1]; }
  int program_release() const { return release_[0]; }
  // Once the program has them.
  void Started() {
    CloseOne(reached_[1]);
    CloseOne(release_[0]);
  }
  // Waits until the program is held there; false when it ended first or
  // did not come within `timeout_ms`.
  bool WaitUntilHeld(ProgramProcess& program, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline && program.Running()) {
      pollfd entry{reached_[0], POLLIN, 0};
      const int ready = poll(&entry, 1, 20);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return false;
      if (ready == 0) continue;
      char mark = 0;
      return read(reached_[0], &mark, 1) == 1;  // 0: the program ended, never held
    }
    return false;
  }
  bool Release() {
    const char go = 'G';
    return write(release_[1], &go, 1) == 1;
  }

 private:
  static void CloseOne(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  void Close() {
    for (int* fd : {&reached_[0], &reached_[1], &release_[0], &release_[1]}) CloseOne(*fd);
  }
  int reached_[2] = {-1, -1};
  int release_[2] = {-1, -1};
};

// Whether process `pid` holds a file whose name ends in `name` open.
bool HoldsOpen(pid_t pid, const std::string& name) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (target.ends_with(name)) return true;
  }
  return false;
}

class EndingSignalTest : public testing::TestWithParam<int> {};

TEST_P(EndingSignalTest, EndsAsItWouldWithEveryLineWrittenSoFar) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  if (kReadGateLibrary == nullptr) GTEST_SKIP() << "no stand-in for pread in this build";
  const int signal_number = GetParam();
  NoCoreFiles();
  HostTree tree;
  LongUserFile users(tree);
  const CleanReport clean = MakeCleanReport(tree);
  if (HasFailure()) return;

  Gate gate;
  ASSERT_TRUE(gate.open());
  ProgramProcess program(
      {.arguments = {"3"},
       .directory = tree.Root(),
       .environment = GatedEnvironment(gate.program_reached(), gate.program_release()),
       .inherited = {gate.program_reached(), gate.program_release()}});
  ASSERT_TRUE(program.started());
  gate.Started();
  ASSERT_TRUE(gate.WaitUntilHeld(program, kHangMs)) << "the run ended, or never reached the gate";
  ASSERT_TRUE(HoldsOpen(program.pid(), "ALLUSERS.DAT")) << "held outside the user scan";
  // The premise: the joined users' entries are held back, not yet written.
  ASSERT_EQ(ReportAs(tree, clean), clean.bytes.substr(0, clean.list_start));

  ASSERT_EQ(kill(program.pid(), signal_number), 0);
  if (IgnoredByTheProgram(signal_number)) {
    // Discarded as it was sent: the run goes on once let go.
    ASSERT_TRUE(gate.Release());
    const ProgramResult result = program.Wait(kHangMs);
    ASSERT_FALSE(result.timed_out);
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReportAs(tree, clean), clean.bytes);
    return;
  }
  const ProgramResult result = program.Wait(kHangMs);
  ASSERT_FALSE(result.timed_out) << "the signal did not end the program";
  ASSERT_FALSE(result.exited) << "exited with " << result.status;
  EXPECT_EQ(result.signal, signal_number);
  EXPECT_EQ(ReportAs(tree, clean), clean.bytes.substr(0, clean.entries_end));
}

INSTANTIATE_TEST_SUITE_P(Host, EndingSignalTest, testing::ValuesIn(EndingSignals()),
                         [](const testing::TestParamInfo<int>& info) {
                           return NameOf(info.param);
                         });

// The run in-process: its user file signals, or faults, as record
// kSignalAtUser is read.
constexpr const char* kUserFile = "/board/USERS/ALLUSERS.DAT";
constexpr int kUsers = 40;
constexpr int kSignalAtUser = 18;  // 1-based: the record whose read is stopped

board::Board StoppedBoard() {
  return SmallBoard{.messages = NumberedMessages(5, 6, 34000),
                    .users = NumberedReaders("Owl", kUsers, 3, 5, 0)}
      .Build();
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

// What a clean run of the stopped board writes, where its user list
// starts, and the user file's position of the record the signal comes at.
struct CleanRun {
  std::string report;
  size_t list_start = 0;
  int64_t signal_at = 0;
};

CleanRun CleanRunOfTheStoppedBoard() {
  BoardRun clean;
  clean.Install(StoppedBoard());
  CleanRun run;
  if (clean.Run("3") != 0) return run;
  run.report = clean.report.bytes();
  run.list_start = run.report.find(std::string(kUserListHeading) + "\r\n") +
                   std::string(kUserListHeading).size() + 2;
  run.signal_at =
      board::reader::Word(board::UserFileBytes(StoppedBoard().users), kUserRecordSizeOffset) *
      kSignalAtUser;
  return run;
}

class StoppedRunTest : public testing::TestWithParam<int> {};

TEST_P(StoppedRunTest, KeepsEveryLineWrittenBeforeTheSignal) {
  const int signal_number = GetParam();
  const CleanRun clean = CleanRunOfTheStoppedBoard();
  ASSERT_GT(clean.signal_at, 0) << "the clean run of the board did not complete";
  const std::string& report = clean.report;

  HostTree tree;
  EXPECT_EXIT(RunUntilStopped(tree.Root(), signal_number, clean.signal_at),
              testing::KilledBySignal(signal_number), "");

  // The users before the stopped record were listed, two to a line: all of
  // it is in the file, down to the first entry of the unfinished line and
  // the blanks after it.
  size_t kept = clean.list_start;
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
  const CleanRun clean = CleanRunOfTheStoppedBoard();
  ASSERT_GT(clean.signal_at, 0) << "the clean run of the board did not complete";

  HostTree tree;
  EXPECT_EXIT(RunUntilStopped(tree.Root(), kFault, clean.signal_at),
              testing::KilledBySignal(SIGSEGV), "");
  // Written out last before the user list.
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF003.RPT")),
            clean.report.substr(0, clean.list_start));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRunTest, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace rolstat
