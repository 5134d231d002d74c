#pragma once
// The readable form of a board, one statement a line, turned into a Board
// for WriteBoard. The form is described at the top of board_text.cc.

#include <stdexcept>
#include <string>
#include <string_view>

#include "makeboard/board_writer.h"

namespace rolstat::board {

// A statement that cannot be read; what() names the line.
struct BoardTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Board ParseBoardText(std::string_view text);
// Reads and parses the file at `path`; a file that cannot be read is a
// BoardTextError too.
Board ReadBoardText(const std::string& path);

}  // namespace rolstat::board
