#pragma once
// One whole run in-process on the board a fuzz input describes, with the
// fake console, file system and clock, and the check that it ended the way
// a run may end.

#include <string>

#include "fuzz/fuzz_input.h"

namespace rolstat::fuzz {

// The directory that holds MAKEWILD.DAT and CONFDESC.DAT when the input asks
// for them to be found along PATH (its PATH should then lead there: "/bbs",
// or "\\BBS" with drive C standing for /board); otherwise they are in the
// current directory.
inline constexpr const char* kPathDirectory = "/board/BBS";

struct FuzzOutcome {
  int status = -1;      // the exit status
  int finishes = 0;     // how often the terminal was finished
  bool report_open = false;  // the report still open after the run
};

FuzzOutcome RunFuzzInput(const FuzzInput& input);

// Empty when `outcome` is one of the run's defined ends: status 0..4, the
// terminal finished exactly once, the report closed. Otherwise what is wrong.
std::string UndefinedEndOf(const FuzzOutcome& outcome);

}  // namespace rolstat::fuzz
