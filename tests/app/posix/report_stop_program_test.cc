// Ctrl+Z in the middle of the user list, with the real program as a job
// below a stand-in for an interactive shell: what the report holds back is
// in the file while the job is stopped, with a terminal or without one; a
// stop whose write-out fails (the file-size limit) loses nothing, so the run
// continued (fg) ends either complete, once there is room again, or on the
// failure screen, never with status 0 on a report with a hole.
//
// The user file is long (its records after the joined ones are all zeros,
// a sparse file in memory where one can be had), and a stand-in for pread
// (support/preload/read_gate.cc) holds the program in its scan, past the
// joined users, until the test has stopped it there: the stop comes in the
// scan however busy the machine is, never by a race with the scan's end.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "report/report_lines.h"
#include "support/host_tree.h"
#include "support/posix/gated_user_scan.h"
#include "support/posix/job_shell.h"
#include "support/posix/program_run.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

using Clock = std::chrono::steady_clock;

// Only against a hang: every wait ends on an event long before.
constexpr int kHangMs = kHangGuardMs;

struct JobOptions {
  bool screen_in_terminal = true;           // else stdin and stdout are /dev/null
  std::optional<rlim_t> file_size_limit{};  // the soft limit; the hard one stays
};

// rolstat 3 in a pseudo-terminal, as a job of the stand-in shell, held at
// the read gate until Continue().
class StoppableJob {
 public:
  StoppableJob(const std::string& directory, const JobOptions& options) {
    std::string program = ProgramPath();
    std::string argument = "3";
    char* argv[] = {program.data(), argument.data(), nullptr};
    winsize size{25, 80, 0, 0};
    int slave = -1;
    int reached[2] = {-1, -1};
    int release[2] = {-1, -1};
    if (program.empty() || kReadGateLibrary == nullptr || pipe2(reached, O_CLOEXEC) != 0 ||
        pipe2(release, O_CLOEXEC) != 0 || openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
      for (const int fd : {reached[0], reached[1], release[0], release[1]}) {
        if (fd >= 0) close(fd);
      }
      return;
    }
    gate_reached_ = reached[0];
    gate_release_ = release[1];
    std::vector<std::string> environment = GatedEnvironment(reached[1], release[0]);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    shell_pid_ = fork();
    if (shell_pid_ == 0) {
      // Only async-signal-safe calls until exec.
      close(master_);
      login_tty(slave);
      shell_.Fork();
      if (chdir(directory.c_str()) != 0) _exit(126);
      if (!options.screen_in_terminal) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      // The gate's two ends go on into the program.
      fcntl(reached[1], F_SETFD, 0);
      fcntl(release[0], F_SETFD, 0);
      signal(SIGXFSZ, SIG_DFL);
      if (options.file_size_limit) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = *options.file_size_limit;
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
    close(slave);
    close(reached[1]);
    close(release[0]);
    job_ = shell_pid_ > 0 ? shell_.Job(kHangMs) : -1;
  }
  ~StoppableJob() {
    if (shell_pid_ > 0 && !ended_) {
      if (job_ > 0) kill(-job_, SIGKILL);
      kill(shell_pid_, SIGKILL);
      waitpid(shell_pid_, nullptr, 0);
    }
    for (const int fd : {master_, gate_reached_, gate_release_}) {
      if (fd >= 0) close(fd);
    }
  }
  StoppableJob(const StoppableJob&) = delete;
  StoppableJob& operator=(const StoppableJob&) = delete;

  pid_t job() const { return job_; }
  JobShell& shell() { return shell_; }
  const std::string& terminal_output() const { return output_; }

  // What the program wrote to the terminal so far.
  void Drain(int wait_ms = 0) {
    pollfd entry{master_, POLLIN, 0};
    while (poll(&entry, 1, wait_ms) > 0) {
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return;
      output_.append(buffer, static_cast<size_t>(n));
      wait_ms = 0;
    }
  }
  bool Type(const std::string& keys) {
    return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

  // Waits until the program is held at the gate, the terminal read
  // meanwhile; false when it ended first or did not come within `timeout_ms`.
  bool WaitAtGate(int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
      Drain();
      pollfd entry{gate_reached_, POLLIN, 0};
      const int ready = poll(&entry, 1, 20);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return false;
      if (ready == 0) continue;
      char mark = 0;
      return read(gate_reached_, &mark, 1) == 1;  // 0: the job ended, never held
    }
    return false;
  }
  // `fg`, and the gate opened: the scan goes on.
  bool Continue() {
    const char go = 'G';
    return shell_.Continue() && write(gate_release_, &go, 1) == 1;
  }

  // Whether the job holds a file whose name ends in `name` open.
  bool HoldsOpen(const std::string& name) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(job_) + "/fd", error)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      if (target.size() >= name.size() &&
          target.compare(target.size() - name.size(), name.size(), name) == 0) {
        return true;
      }
    }
    return false;
  }

  // The job's exit status (128 + n when signal n ended it), or -1 (a hang,
  // the failure said) when it had not ended after `timeout_ms`; the
  // terminal is read meanwhile.
  int WaitForEnd(int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
      int status = 0;
      const pid_t ended = waitpid(shell_pid_, &status, WNOHANG);
      if (ended == shell_pid_) {
        ended_ = true;
        Drain();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      Drain(20);
    }
    ADD_FAILURE() << "the job hung: still running after " << timeout_ms / 1000 << " s";
    return -1;
  }

 private:
  JobShell shell_;
  int master_ = -1;
  int gate_reached_ = -1;  // a byte once the program is held
  int gate_release_ = -1;  // a byte (or its end) lets it go on
  pid_t shell_pid_ = -1;
  pid_t job_ = -1;
  bool ended_ = false;
  std::string output_;
};

// Stops the job with Ctrl+Z while the gate holds it in the user scan, past
// the joined users; false (with a failure said) when it could not be.
bool StopInTheUserScan(StoppableJob& job) {
  if (!job.WaitAtGate(kHangMs)) {
    ADD_FAILURE() << "the job ended, or did not reach the user scan";
    return false;
  }
  // The scan holds the user file open until its end.
  if (!job.HoldsOpen("ALLUSERS.DAT")) {
    ADD_FAILURE() << "the gate held the job outside the user scan";
    return false;
  }
  if (!job.Type("\x1a")) return false;
  bool stopped = false;
  for (int waited = 0; waited < kHangMs && !stopped; waited += 50) {
    job.Drain();
    stopped = job.shell().WaitForStop(50);
  }
  if (!stopped) {
    ADD_FAILURE() << "Ctrl+Z did not stop the job";
    return false;
  }
  return true;
}

TEST(ReportStopProgram, WithoutATerminalTheStoppedJobsReportHoldsEveryEntrySoFar) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  if (kReadGateLibrary == nullptr) GTEST_SKIP() << "no stand-in for pread in this build";
  HostTree tree;
  LongUserFile users(tree);
  const CleanReport clean = MakeCleanReport(tree);
  if (HasFailure()) return;

  StoppableJob job(tree.Root(), {.screen_in_terminal = false});
  ASSERT_GT(job.job(), 0);
  ASSERT_TRUE(StopInTheUserScan(job));
  // Every entry the scan made, down to the last joined user's, is in the
  // file: nothing the run wrote waits in the program while it is stopped.
  EXPECT_EQ(ReportAs(tree, clean), clean.bytes.substr(0, clean.entries_end));

  ASSERT_TRUE(job.Continue());
  EXPECT_EQ(job.WaitForEnd(kHangMs), 0);
  EXPECT_EQ(ReportAs(tree, clean), clean.bytes);
}

// The file-size limit lets the report grow to the list heading, the last
// write-out before the scan: the stop's write-out of the entries fails, and
// the report holds what it held before the stop.
class FailedStopWriteTest : public testing::Test {
 protected:
  void StopWithNoRoom() {
    ASSERT_FALSE(ProgramPath().empty())
        << "ROLSTAT_BINARY is not set (run the tests through ctest)";
    if (kReadGateLibrary == nullptr) GTEST_SKIP() << "no stand-in for pread in this build";
    users_.emplace(tree_);
    clean_ = MakeCleanReport(tree_);
    if (HasFailure()) return;
    job_.emplace(tree_.Root(), JobOptions{.file_size_limit = clean_.list_start});
    ASSERT_GT(job_->job(), 0);
    ASSERT_TRUE(StopInTheUserScan(*job_));
    EXPECT_EQ(ReportAs(tree_, clean_), clean_.bytes.substr(0, clean_.list_start));
  }

  HostTree tree_;
  std::optional<LongUserFile> users_;
  CleanReport clean_;
  std::optional<StoppableJob> job_;
};

// The limit raised while the job is stopped: the run continued ends
// complete, with every entry.
TEST_F(FailedStopWriteTest, WithRoomBeforeContinuingTheRunEndsComplete) {
  StopWithNoRoom();
  if (HasFatalFailure() || IsSkipped()) return;
  rlimit limit{};
  ASSERT_EQ(prlimit(job_->job(), RLIMIT_FSIZE, nullptr, &limit), 0);
  limit.rlim_cur = limit.rlim_max;
  ASSERT_EQ(prlimit(job_->job(), RLIMIT_FSIZE, &limit, nullptr), 0);
  ASSERT_TRUE(job_->Continue());
  EXPECT_EQ(job_->WaitForEnd(kHangMs), 0);
  EXPECT_EQ(ReportAs(tree_, clean_), clean_.bytes);
  EXPECT_NE(job_->terminal_output().find("is complete"), std::string::npos);
}

// Still no room: the run's own write-out of the entries fails in the user
// scan's step, on the failure screen, and the report keeps what it held.
TEST_F(FailedStopWriteTest, StillWithoutRoomTheRunEndsOnTheFailureScreen) {
  StopWithNoRoom();
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(job_->Continue());
  const auto deadline = Clock::now() + std::chrono::milliseconds(kHangMs);
  while (job_->terminal_output().find("strike any key") == std::string::npos &&
         Clock::now() < deadline) {
    job_->Drain(20);
  }
  ASSERT_NE(job_->terminal_output().find("TRACEBACK: 61"), std::string::npos)
      << "hung before the failure screen:\n"
      << job_->terminal_output();
  EXPECT_NE(job_->terminal_output().find("ERROR reading ALLUSERS.DAT"), std::string::npos);
  ASSERT_TRUE(job_->Type("x"));
  EXPECT_EQ(job_->WaitForEnd(kHangMs), 4);
  EXPECT_EQ(ReportAs(tree_, clean_), clean_.bytes.substr(0, clean_.list_start));
}

}  // namespace
}  // namespace rolstat
