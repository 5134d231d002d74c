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
  int status = -1;           // the exit status
  int finishes = 0;          // how often the terminal was finished
  bool report_open = false;  // the report still open after the run
  // The cursor and colours the run left: every way out ends at row 24,
  // column 1, in 7 on 0.
  int cursor_row = 24;
  int cursor_column = 1;
  int foreground = 7;
  int background = 0;
  size_t files_open = 0;  // data files still open
};

FuzzOutcome RunFuzzInput(const FuzzInput& input);

// Empty when `outcome` is one of the run's defined ends: status 0..4, the
// terminal finished exactly once, the report closed, the cursor at the start
// of row 24 in 7 on 0, and after a complete report no data file open.
// Otherwise what is wrong.
std::string UndefinedEndOf(const FuzzOutcome& outcome);

}  // namespace rolstat::fuzz
