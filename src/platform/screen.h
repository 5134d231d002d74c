#pragma once
// The program's video memory: an 80 x 25 grid of code page 437 cells with
// colours, plus the cursor and the colours in force. Console operations write
// here; a Terminal shows it.

#include <array>
#include <cstdint>

namespace rolstat {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  uint8_t code = ' ';      // code page 437 character code
  uint8_t foreground = 7;  // 0-15, plus 16 for blinking
  uint8_t background = 0;  // 0-7
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
  // cells[row - 1][column - 1]; rows and columns are 1-based everywhere else.
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  int row = 1;     // cursor, 1-based
  int column = 1;  // may stand at 81 after a write that ends at column 80
  uint8_t foreground = 7;
  uint8_t background = 0;
  // Bumped on every change, so a Terminal can tell cheaply whether it is behind.
  uint64_t generation = 0;

  const Cell& At(int r, int c) const { return cells[r - 1][c - 1]; }
};

}  // namespace rolstat
