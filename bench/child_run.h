#pragma once
// Runs rolstat as a child process, through the measuring launcher, without a
// terminal or in a pseudo-terminal whose output is read and thrown away.

#include <cstdint>
#include <string>
#include <vector>

#include "cost.h"

namespace rolstat::bench {

struct ChildCost {
  Cost cost;
  int exit_status = -1;  // -1 when the program did not exit normally
  long peak_kib = 0;     // peak resident memory
};

struct TerminalRun {
  ChildCost child;
  uint64_t bytes = 0;   // written to the terminal
  uint64_t frames = 0;  // screen updates (each begins by hiding the cursor)
};

struct ChildCommand {
  std::string launcher;  // rolstat_bench_launch
  std::string program;
  std::vector<std::string> arguments;
  std::string directory;  // the working directory
};

// Standard input and output are /dev/null.
ChildCost RunWithoutTerminal(const ChildCommand& command);
// Standard input and output are a pseudo-terminal of `rows` x `columns`
// with TERM=xterm and NO_COLOR unset; nothing is ever typed.
TerminalRun RunInTerminal(const ChildCommand& command, int rows, int columns);

}  // namespace rolstat::bench
