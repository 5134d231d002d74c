#pragma once
// The large board the benchmark runs on, written once into a cache folder
// and reused while the parameters stay the same.

#include <string>

#include "makeboard/large_board.h"

namespace rolstat::bench {

struct BenchBoard {
  std::string dir;
  std::string message_file;  // MSG<nnn>.DAT
  std::string user_file;     // ALLUSERS.DAT
  board::LargeBoardParams params;
  board::LargeBoardCounts counts;
  bool reused = false;  // found in the cache rather than written now
};

// The board of `params` in `dir`: reused when the folder's stamp names the
// same parameters, otherwise the folder is emptied and written afresh.
// Throws std::runtime_error when it cannot be written.
BenchBoard EnsureBenchBoard(const std::string& dir, const board::LargeBoardParams& params);

}  // namespace rolstat::bench
