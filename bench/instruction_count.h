#pragma once
// The user-space instructions of a whole run, counted by cachegrind
// (valgrind --tool=cachegrind --cache-sim=no): a figure that does not move
// with the machine's load, as wall and CPU times do on a shared machine.

#include <cstdint>
#include <string>
#include <vector>

namespace rolstat::bench {

struct InstructionCount {
  bool measured = false;  // false when valgrind could not be run
  uint64_t instructions = 0;
  int exit_status = -1;
  std::string note;  // why nothing was measured
};

// Runs `program arguments...` under cachegrind in `directory`, with standard
// input and output on /dev/null, and gives its "I refs" total.
InstructionCount CountInstructions(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& directory);

}  // namespace rolstat::bench
