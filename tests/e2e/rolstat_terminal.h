#pragma once
// rolstat itself in the pseudo-terminal, for the end-to-end tests of the
// POSIX build: how a run is started, and what they look for on the screen
// and in the terminal's modes.

#include <termios.h>
#include <vterm.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "e2e/e2e_board.h"
#include "e2e/terminal_screen.h"
#include "support/posix/job_shell.h"

namespace rolstat {

// Palette indices as the terminal numbers them.
inline constexpr int kBlack = 0, kBlue = 4, kGrey = 7, kBrightYellow = 11, kBrightCyan = 14,
                     kWhite = 15;
// The frame, banners, finished lines.
inline constexpr std::pair<int, int> kFinished{kBrightCyan, kBlue};
inline constexpr std::pair<int, int> kHighlight{kBrightYellow, kBlue};

// rolstat (ROLSTAT_BINARY) in `dir`, TERM set and NO_COLOR as asked.
inline Command RolstatCommand(const std::string& dir, bool no_colour = false) {
  const char* program = std::getenv("ROLSTAT_BINARY");
  Command command{.program = program == nullptr ? "" : program, .directory = dir};
  command.environment = EnvironmentWithout({"TERM", "NO_COLOR"});
  command.environment.push_back("TERM=xterm-256color");
  if (no_colour) command.environment.push_back("NO_COLOR=1");
  return command;
}

// rolstat as a job of its own below a shell that waits for it.
inline Command RolstatJob(const std::string& dir, JobShell& shell) {
  Command command = RolstatCommand(dir);
  command.in_terminal = [&shell] { shell.Fork(); };
  return command;
}

// The terminal's input modes as a shell leaves them: lines, echo, signals.
inline bool Canonical(const termios& modes) {
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG);
}

inline bool EntryFieldShown(const TerminalScreen& term) {
  return term.Char(9, 63) == kPlaceholder && term.Char(9, 65) == kPlaceholder;
}

inline bool DefaultColours(const VTermScreenCell& cell) {
  return VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
}

}  // namespace rolstat
