#include "support/board_run.h"

#include "app/run_sequence.h"

namespace rolstat {

BoardRun::BoardRun()
    : clock(14 * 3600 + 5 * 60, "11-04-1993", "14:05:00"),
      platform{terminal, keyboard, speaker, clock, files, environment, report},
      state(platform) {
  files.AddDirectory(kBoardDirectory);
  files.SetCurrentDirectory(kBoardDirectory);
}

int BoardRun::Run(const std::string& argument_text) {
  state.ArgumentText = argument_text;
  return RunSequence(state);
}

std::string BoardRun::Row(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column) text += static_cast<char>(At(row, column).code);
  return text;
}

}  // namespace rolstat
