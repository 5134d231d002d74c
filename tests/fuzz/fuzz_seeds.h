#pragma once
// The seed corpus: boards made with the board-writing tool, each in the fuzz
// input form, with the exit status its board is built to reach.

#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "makeboard/board_writer.h"

namespace rolstat::fuzz {

struct Seed {
  std::string name;  // also the seed's file name
  FuzzInput input;
  int expected_status;
};

// The fuzz input for `board` run with `argument_text`: its four files, the
// message file being that of `conference`.
FuzzInput InputOfBoard(const board::Board& board, const std::string& argument_text, int conference);

std::vector<Seed> FuzzSeeds();

}  // namespace rolstat::fuzz
