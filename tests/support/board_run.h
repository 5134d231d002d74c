#pragma once
// A whole run in-process: a board in the fake file system, fake console
// devices, a fixed clock. Tests build the board with the board-writing tool,
// run, and look at the screen, the report bytes and the exit status.

#include <string>

#include "errors/run_end.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_environment.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_keyboard.h"
#include "fakes/fake_report_output.h"
#include "fakes/fake_speaker.h"
#include "fakes/fake_terminal.h"
#include "makeboard/board_writer.h"
#include "platform/common/mapped_dos_names.h"
#include "run/run_state.h"

namespace rolstat {

struct BoardRun {
  BoardRun();
  // The run writes its report to `report_output` instead of `report`.
  explicit BoardRun(ReportOutput& report_output);

  FakeTerminal terminal;
  FakeKeyboard keyboard;
  FakeSpeaker speaker;
  FakeClock clock;
  FakeFileSystem files;
  FakeEnvironment environment;
  MappedDosNames names{files, environment, ':'};
  FakeReportOutput report;
  Platform platform;
  RunState state;

  // Puts the board's four files under kBoardDirectory, where its stored
  // (relative) paths lead.
  void Install(const board::Board& board);

  // Runs the program with `argument_text`; gives the exit status.
  int Run(const std::string& argument_text);

  // The text of screen row `row` (1-based), columns `first`..`last`, as raw
  // code page 437 bytes.
  std::string Row(int row, int first = 1, int last = 80) const;
  const Cell& At(int row, int column) const { return state.console.screen.At(row, column); }
  // The text as long as `text` where ShowMessage centres it on `row`.
  std::string Centred(int row, const std::string& text) const;
};

// Puts the board's four files into `files` under kBoardDirectory, as
// BoardRun::Install does.
void InstallBoard(FakeFileSystem& files, const board::Board& board);

// Checks that `text` stands centred on `row`, as ShowMessage puts it.
#define EXPECT_CENTRED(run, row, text) \
  EXPECT_EQ((run).Centred((row), (text)), (text)) << "row " << (row)

// The board directory all BoardRun boards stand in; the current directory.
inline constexpr const char* kBoardDirectory = "/board";

}  // namespace rolstat
