/*
 * Writes a board's files into the fake file system, runs the program's sequence on a state wired
 * to fake devices, and reads text back from the screen. The constructor makes the board directory
 * current, so a test installs a board, runs, then looks at the rows.
 */
#include "support/board_run.h"

#include "app/run_sequence.h"

namespace rolstat {

// report is not constructed yet here, so the other constructor may only bind the reference until
// the members are made.
BoardRun::BoardRun() : BoardRun(report) {}

// The seconds, 14 * 3600 + 5 * 60 = 50700, and the text 14:05:00 name one moment and must change
// together.
BoardRun::BoardRun(ReportOutput& report_output)
    : clock(14 * 3600 + 5 * 60, "11-04-1993", "14:05:00"),
      platform{terminal, keyboard, speaker, clock, files, environment, names, report_output},
      state(platform) {
  keyboard.WaitOn(clock);
  files.AddDirectory(kBoardDirectory);
  files.SetCurrentDirectory(kBoardDirectory);
}

void InstallBoard(FakeFileSystem& files, const board::Board& board) {
  const std::string root = kBoardDirectory;
  files.AddDirectory(root);
  files.AddFile(root + "/MAKEWILD.DAT", board::ConfigFileBytes(board.config));
  files.AddFile(root + "/CONFDESC.DAT", board::DescFileBytes(board.conferences));
  for (const board::ConferenceEntry& conference : board.conferences) {
    // Such a conference still stands in CONFDESC.DAT but gets no message file.
    if (conference.message_path.empty() || !conference.write_message_file) continue;
    files.AddFile(board::HostDirectoryOf(root, conference.message_path) + "/" +
                      board::MessageFileName(conference.number),
                  board::MessageFileBytes(conference.messages, conference.trailing_bytes));
  }
  if (!board.config.user_path.empty()) {
    files.AddFile(board::HostDirectoryOf(root, board.config.user_path) + "/ALLUSERS.DAT",
                  board::UserFileBytes(board.users));
  }
}

void BoardRun::Install(const board::Board& board) { InstallBoard(files, board); }

int BoardRun::Run(const std::string& argument_text) {
  state.argument_text = argument_text;
  return RunSequence(state);
}

std::string BoardRun::Row(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column)
    text += static_cast<char>(At(row, column).code);
  return text;
}

std::string BoardRun::Centred(int row, const std::string& text) const {
  // A text of 10 starts at 40 - 5 = 35 and ends at 44; one of 11 also starts at 35. At 80
  // characters the start would be column 0, outside the 1-based row.
  const int first = 40 - static_cast<int>(text.size()) / 2;
  return Row(row, first, first + static_cast<int>(text.size()) - 1);
}

}  // namespace rolstat
