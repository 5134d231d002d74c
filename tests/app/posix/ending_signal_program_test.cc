// Every signal whose default action ends a process ends the real program as
// it would, and every report line finished before it is in the file: the
// program is held in its user scan (support/posix/gated_user_scan.h), past
// the joined users' entries, which the report still holds back, when the
// signal comes. The signals are the host's own: each number it has, raised
// in a child at its default action, is in the table when that ends the
// child. The two the program ignores on purpose, SIGPIPE and SIGXFSZ (a
// write that cannot be made fails instead), leave the run going on to its
// complete report.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/host_tree.h"
#include "support/posix/gated_user_scan.h"
#include "support/posix/program_run.h"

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

}  // namespace
}  // namespace rolstat
