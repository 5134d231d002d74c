#include "support/posix/job_shell.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/posix/posix_write_all.h"

namespace rolstat {
namespace {

void Report(int fd, const char* text, size_t length) {
  WriteAll(fd, std::string_view(text, length));
}

}  // namespace

JobShell::JobShell() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  report_read_ = fds[0];
  report_write_ = fds[1];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  command_read_ = fds[0];
  command_write_ = fds[1];
}

JobShell::~JobShell() {
  if (job_ > 0) kill(-job_, SIGKILL);
  for (const int fd : {report_read_, report_write_, command_read_, command_write_}) {
    if (fd >= 0) close(fd);
  }
}

void JobShell::Fork() {
  close(report_read_);
  close(command_write_);
  const pid_t job = fork();
  if (job == 0) {
    close(report_write_);
    close(command_read_);
    // Its own process group, made the terminal's foreground group; from the
    // background that would be stopped by SIGTTOU unless ignored meanwhile.
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    return;
  }
  if (job < 0) _exit(125);
  setpgid(job, job);  // whichever of the two comes first
  // The job's pid as decimal digits, then a newline.
  char digits[24];
  size_t length = 0;
  for (pid_t rest = job; rest > 0; rest /= 10)
    digits[length++] = static_cast<char>('0' + rest % 10);
  char line[24];
  for (size_t i = 0; i < length; ++i) line[i] = digits[length - 1 - i];
  line[length] = '\n';
  Report(report_write_, line, length + 1);
  // The shell takes the terminal from the background, as a shell does.
  signal(SIGTTOU, SIG_IGN);
  bool commands = true;
  for (;;) {
    // What the test asks for, between looks at the job.
    pollfd entry{command_read_, POLLIN, 0};
    if (commands && poll(&entry, 1, 5) > 0) {
      char command = 0;
      if (read(command_read_, &command, 1) == 1) {
        tcsetpgrp(STDIN_FILENO, command == 'f' ? job : getpgrp());
        kill(-job, SIGCONT);
      } else {
        commands = false;  // the test has gone
      }
    }
    int status = 0;
    const pid_t changed = waitpid(job, &status, WUNTRACED | WCONTINUED | (commands ? WNOHANG : 0));
    if (changed < 0) {
      if (errno == EINTR) continue;
      _exit(125);
    }
    if (changed == 0) continue;
    if (WIFSTOPPED(status)) {
      Report(report_write_, "S", 1);
    } else if (WIFCONTINUED(status)) {
      Report(report_write_, "C", 1);
    } else if (WIFEXITED(status)) {
      _exit(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
      _exit(128 + WTERMSIG(status));
    }
  }
}

bool JobShell::Continue() { return job_ > 0 && kill(-job_, SIGCONT) == 0; }

bool JobShell::Command(char command) {
  return command_write_ >= 0 && write(command_write_, &command, 1) == 1;
}

bool JobShell::WaitFor(char event, int timeout_ms) {
  // The shell holds the write end from here on: at its end the pipe ends.
  if (report_write_ >= 0) {
    close(report_write_);
    report_write_ = -1;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (job_ < 0) {
      const size_t end = reports_.find('\n');
      if (end != std::string::npos) {
        job_ = static_cast<pid_t>(std::stol(reports_.substr(0, end)));
        reports_.erase(0, end + 1);
      }
    }
    if (event == kJobKnown && job_ > 0) return true;
    if (job_ > 0 && !reports_.empty()) {
      const char next = reports_.front();
      reports_.erase(0, 1);
      if (next == event) return true;
      continue;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{report_read_, POLLIN, 0};
    const int ready = poll(&entry, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[64];
    const ssize_t n = read(report_read_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    reports_.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace rolstat
