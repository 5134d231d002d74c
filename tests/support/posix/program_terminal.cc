#include "support/posix/program_terminal.h"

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

#include "support/posix/program_run.h"

namespace rolstat {

using Clock = std::chrono::steady_clock;

ProgramTerminal::ProgramTerminal(const TerminalRunOptions& options) {
  const std::string program = ProgramPath();
  if (program.empty()) return;
  winsize size{25, 80, 0, 0};
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  tcgetattr(slave_, &before_);
  if (!options.typed_ahead.empty() && !Type(options.typed_ahead)) return;
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls until exec (setenv aside, as the other
    // terminal tests do: this process has no other threads).
    close(master_);
    // login_tty starts a new session with this terminal as its controlling one, puts it on
    // descriptors 0 to 2 and closes the descriptor it was given, here the duplicate.
    login_tty(dup(slave_));
    if (chdir(options.directory.c_str()) != 0) _exit(126);
    setenv("TERM", options.term.c_str(), 1);
    unsetenv("NO_COLOR");
    signal(SIGXFSZ, SIG_DFL);
    if (options.file_size_limit) {
      const rlim_t limit = static_cast<rlim_t>(*options.file_size_limit);
      const rlimit file_size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &file_size);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
}

ProgramTerminal::~ProgramTerminal() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

termios ProgramTerminal::Now() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

bool ProgramTerminal::PumpUntil(const std::string& text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (output_.find(text) == std::string::npos) {
    if (Pump(20) < 0) return false;
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program hung: \"" << text << "\" not shown after " << timeout_ms / 1000
                    << " s";
      return false;
    }
  }
  return true;
}

bool ProgramTerminal::Type(const std::string& keys) {
  return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

int ProgramTerminal::WaitForEnd(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    Pump(20);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      while (Pump(50) > 0) {
      }
      return status;
    }
  }
  ADD_FAILURE() << "the program hung: still running after " << timeout_ms / 1000 << " s";
  return -1;
}

ssize_t ProgramTerminal::Pump(int wait_ms) {
  pollfd entry{master_, POLLIN, 0};
  const int ready = poll(&entry, 1, wait_ms);
  // An interrupted poll counts as no bytes yet, so callers try again until their own deadline.
  if (ready <= 0) return ready == 0 || errno == EINTR ? 0 : -1;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return -1;
  output_.append(buffer, static_cast<size_t>(n));
  return n;
}

bool SameInputModes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag;
}

}  // namespace rolstat
