#include "support/posix/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace rolstat {
namespace {

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::string ProgramPath() {
  const char* path = std::getenv("ROLSTAT_BINARY");
  return path == nullptr ? std::string() : std::string(path);
}

ProgramProcess::ProgramProcess(const ProgramOptions& options) {
  const std::string program = options.program.empty() ? ProgramPath() : options.program;
  if (program.empty()) return;
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  if (options.environment) environment = *options.environment;
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return;
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) {
    CloseIfOpen(output[0]);
    CloseIfOpen(output[1]);
    return;
  }
  int input[2] = {-1, -1};
  const bool piped = options.input || options.input_kept_open;
  if (piped) {
    const std::string bytes = options.input.value_or("");
    // Filled before the child exists: the bytes fit in the pipe, and a child
    // that never reads them cannot make the write fail.
    if (pipe2(input, O_CLOEXEC) != 0 || bytes.size() >= 65536 ||
        write(input[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      CloseIfOpen(input[0]);
      CloseIfOpen(input[1]);
      CloseIfOpen(output[0]);
      CloseIfOpen(output[1]);
      CloseIfOpen(errors[0]);
      CloseIfOpen(errors[1]);
      return;
    }
    if (options.input_kept_open) {
      input_fd_ = input[1];
    } else {
      CloseIfOpen(input[1]);
    }
  }
  const int null_input = piped ? -1 : open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int stdin_source = piped ? input[0] : null_input;
  if (options.output_closed) CloseIfOpen(output[0]);

  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls until exec.
    if (options.user && (setgroups(0, nullptr) != 0 ||
                         setresgid(options.user->gid, options.user->gid, options.user->gid) != 0 ||
                         setresuid(options.user->uid, options.user->uid, options.user->uid) != 0)) {
      _exit(125);
    }
    if (chdir(options.directory.c_str()) != 0) _exit(126);
    dup2(stdin_source, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    // As a shell starts a program, whatever this process does with them.
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
      sigaction(signal_number, &by_default, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int fd : options.inherited) fcntl(fd, F_SETFD, 0);
    if (options.file_size_limit) {
      const rlim_t limit = static_cast<rlim_t>(*options.file_size_limit);
      const rlimit size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    if (options.environment) {
      execve(argv[0], argv.data(), envp.data());
    } else {
      execv(argv[0], argv.data());
    }
    _exit(127);
  }
  close(output[1]);
  close(errors[1]);
  int source = stdin_source;
  CloseIfOpen(source);
  if (pid_ < 0) {
    CloseIfOpen(input_fd_);
    CloseIfOpen(output[0]);
    CloseIfOpen(errors[0]);
    return;
  }
  output_fd_ = output[0];
  errors_fd_ = errors[0];
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseIfOpen(output_fd_);
  CloseIfOpen(errors_fd_);
  CloseIfOpen(input_fd_);
}

void ProgramProcess::EndInput() { CloseIfOpen(input_fd_); }

bool ProgramProcess::OutputShows(const std::string& text, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (result_.output.find(text) == std::string::npos) {
    if (!Running() || std::chrono::steady_clock::now() > deadline) {
      Collect(0);  // what an ended child wrote last
      return result_.output.find(text) != std::string::npos;
    }
    Collect(20);
  }
  return true;
}

// Waits up to `wait_ms` for the first bytes, then takes what else is ready without waiting, and
// returns when a poll finds nothing or both pipes are at their end. poll ignores a negative
// descriptor, so a pipe already closed takes no part.
void ProgramProcess::Collect(int wait_ms) {
  while (output_fd_ >= 0 || errors_fd_ >= 0) {
    pollfd entries[2] = {{output_fd_, POLLIN, 0}, {errors_fd_, POLLIN, 0}};
    const int ready = poll(entries, 2, wait_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, not just POLLIN: when the last writer is gone POLLHUP may come
      // alone, and the read of 0 bytes then closes the descriptor.
      if (entries[i].revents == 0) continue;
      int& fd = i == 0 ? output_fd_ : errors_fd_;
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        CloseIfOpen(fd);
        continue;
      }
      (i == 0 ? result_.output : result_.errors).append(buffer, static_cast<size_t>(n));
    }
    wait_ms = 0;
  }
}

// Drains the pipes before asking for the status, since a child blocked on a full pipe would never
// end.
bool ProgramProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  Collect(0);
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  reaped_ = true;
  result_.exited = WIFEXITED(status);
  if (result_.exited) result_.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
  return false;
}

ProgramResult ProgramProcess::Wait(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Running()) {
    if (!result_.timed_out && std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      result_.timed_out = true;
      ADD_FAILURE() << "the program hung: still running after " << timeout_ms / 1000
                    << " s, killed";
    }
    Collect(20);
  }
  // The child is gone: the rest of its output is already in the pipe.
  for (int tries = 0; tries < 5 && (output_fd_ >= 0 || errors_fd_ >= 0); ++tries) Collect(1000);
  return result_;
}

ProgramResult RunProgram(const ProgramOptions& options, int timeout_ms) {
  ProgramProcess process(options);
  return process.Wait(timeout_ms);
}

// "a\n\nb\n" gives "a", "" and "b": an empty line in the middle counts, but a final line feed
// starts no further line. Empty output gives no lines.
std::vector<std::string> ScreenLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    lines.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

extern "C" char** environ;

std::vector<std::string> PreloadedEnvironment(const char* library, const std::string& setting) {
  std::vector<std::string> environment;
  std::string asan = "ASAN_OPTIONS=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("ASAN_OPTIONS=", 0) == 0) {
      // Options already set are kept and extended: "ASAN_OPTIONS=x=1" ends as
      // "ASAN_OPTIONS=x=1:verify_asan_link_order=0".
      asan = text + ":";
    } else if (text.rfind("LD_PRELOAD=", 0) != 0) {
      environment.push_back(text);
    }
  }
  if (library != nullptr) environment.push_back(std::string("LD_PRELOAD=") + library);
  // A sanitized program is told that the stand-in comes before its runtime.
  environment.push_back(asan + "verify_asan_link_order=0");
  environment.push_back(setting);
  return environment;
}

}  // namespace rolstat
