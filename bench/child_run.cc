/*
 * Runs a program through the launcher and turns the one line it reports into a ChildCost. Both
 * entry points open a close-on-exec pipe, fork, and let the child exec the launcher with the
 * pipe's write end as its first argument. The parent then waits for the launcher and reads the
 * line. With a terminal, the parent first drains all output, counting bytes and frame markers as
 * they pass.
 */
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace rolstat::bench {
namespace {

// What every frame of the terminal renderer starts with.
constexpr std::string_view kFrameStart = "\x1b[?25l";

struct ResultPipe {
  int read_end = -1;
  int write_end = -1;
};

ResultPipe OpenResultPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return {ends[0], ends[1]};
}

// In the child: never returns.
[[noreturn]] void ExecLauncher(const ChildCommand& command, int result_fd) {
  // A failure in the child ends in _exit, since an exception would carry on in a copy of the
  // benchmark. Any nonzero status of the launcher makes CollectResult throw.
  if (chdir(command.directory.c_str()) != 0) _exit(126);
  // The launcher must inherit the result channel; it closes it for the program.
  fcntl(result_fd, F_SETFD, 0);
  const std::string fd_text = std::to_string(result_fd);
  std::vector<const char*> argv{command.launcher.c_str(), fd_text.c_str(), command.program.c_str()};
  for (const std::string& argument : command.arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  execv(command.launcher.c_str(), const_cast<char* const*>(argv.data()));
  _exit(127);
}

// Waiting before reading cannot deadlock, because the report is one short line that fits in the
// pipe's buffer.
ChildCost CollectResult(pid_t launcher, ResultPipe& pipe) {
  // With the parent's copy closed, a launcher that dies without reporting gives end of file
  // instead of a read that blocks forever.
  close(pipe.write_end);
  int status = 0;
  while (waitpid(launcher, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  char line[200] = {};
  ssize_t got;
  do {
    got = read(pipe.read_end, line, sizeof line - 1);
  } while (got < 0 && errno == EINTR);
  close(pipe.read_end);
  int child_status = 0;
  long long wall_ns = 0, user_us = 0, system_us = 0;
  long peak = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got <= 0 ||
      std::sscanf(line, "%d %lld %lld %lld %ld", &child_status, &wall_ns, &user_us, &system_us,
                  &peak) != 5) {
    throw std::runtime_error("the launcher reported nothing (is rolstat_bench_launch built?)");
  }
  ChildCost result;
  result.cost.wall = wall_ns / 1e9;
  result.cost.user = user_us / 1e6;
  result.cost.system = system_us / 1e6;
  result.peak_kib = peak;
  // The launcher passes on the raw wait status, not the exit code: on Linux a program that exits
  // with 4 is reported as 1024, which decodes to 4 here.
  result.exit_status = WIFEXITED(child_status) ? WEXITSTATUS(child_status) : -1;
  return result;
}

void Redirect(const char* path, int flags, int fd) {
  const int opened = open(path, flags);
  if (opened < 0 || dup2(opened, fd) < 0) _exit(126);
  close(opened);
}

}  // namespace

ChildCost RunWithoutTerminal(const ChildCommand& command) {
  ResultPipe pipe = OpenResultPipe();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    Redirect("/dev/null", O_RDONLY, STDIN_FILENO);
    Redirect("/dev/null", O_WRONLY, STDOUT_FILENO);
    ExecLauncher(command, pipe.write_end);
  }
  return CollectResult(pid, pipe);
}

TerminalRun RunInTerminal(const ChildCommand& command, int rows, int columns) {
  ResultPipe pipe = OpenResultPipe();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    unsetenv("NO_COLOR");
    ExecLauncher(command, pipe.write_end);
  }

  TerminalRun run;
  // A marker may be split between two reads: if one ends after its first four bytes, `matched`
  // stays 4 and the next read needs only the last two.
  size_t matched = 0;  // of kFrameStart, across reads
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO once the last holder of the terminal has gone
    run.bytes += static_cast<uint64_t>(got);
    for (ssize_t i = 0; i < got; ++i) {
      // The marker has no prefix that is also its suffix, so a mismatch can
      // only restart it.
      if (buffer[i] == kFrameStart[matched]) {
        if (++matched == kFrameStart.size()) {
          ++run.frames;
          matched = 0;
        }
      } else {
        matched = buffer[i] == kFrameStart[0] ? 1 : 0;
      }
    }
  }
  close(master);
  // Collected only after the terminal is drained, since a program blocked on a full terminal would
  // never end and the wait would hang.
  run.child = CollectResult(pid, pipe);
  return run;
}

}  // namespace rolstat::bench
