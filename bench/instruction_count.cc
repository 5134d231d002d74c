/*
 * Runs a program under cachegrind and picks the instruction total out of the summary text. The
 * child's standard error goes into a pipe, which the parent reads to the end before it reaps the
 * child and parses what it gathered. Failed system calls in the parent throw, whereas a missing
 * valgrind or summary comes back as an unmeasured result with a note.
 */
#include "instruction_count.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace rolstat::bench {
namespace {

// Exit status of the child when valgrind itself could not be started.
constexpr int kNoValgrind = 127;

// The number after "I   refs:" in cachegrind's summary, commas left out.
bool ParseTotal(const std::string& text, uint64_t& total) {
  const size_t label = text.find("I   refs:");
  if (label == std::string::npos) return false;
  total = 0;
  bool digits = false;
  // Starts past the nine characters of the label. "   1,234,567" gives 1234567, and a label with
  // no digit after it counts as no total.
  for (size_t i = label + 9; i < text.size() && text[i] != '\n'; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      total = total * 10 + static_cast<uint64_t>(c - '0');
      digits = true;
    } else if (c != ',' && c != ' ') {
      break;
    }
  }
  return digits;
}

}  // namespace

InstructionCount CountInstructions(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& directory) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> words{"valgrind", "--tool=cachegrind", "--cache-sim=no",
                                 "--cachegrind-out-file=/dev/null", program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of `words`, which must not be changed or resized before
  // the exec.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(directory.c_str()) != 0 || dup2(null, STDIN_FILENO) < 0 ||
        dup2(null, STDOUT_FILENO) < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
      _exit(126);
    }
    execvp(argv[0], argv.data());
    _exit(kNoValgrind);
  }
  // The read loop ends at end of file, which cannot come while the parent itself holds a write
  // end.
  close(ends[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }

  InstructionCount count;
  count.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The program under test may itself exit with 127, so the status counts as a missing valgrind
  // only when nothing was written either.
  if (count.exit_status == kNoValgrind && text.empty()) {
    count.note = "valgrind not found";
  } else if (!ParseTotal(text, count.instructions)) {
    count.note = "no total in cachegrind's output";
  } else {
    count.measured = true;
  }
  return count;
}

}  // namespace rolstat::bench
