/*
 * Drives PosixTerminal with pipes in place of the terminal, standard error and the plain
 * question's output. The bytes drained are compared with what ComposeFrame and ScreenText give for
 * the same screen. With the first option true, Update and Finish send frames; with it false,
 * Update writes nothing and Finish writes the screen as text. A test that changes a cell between
 * updates raises the generation too. Drain empties a pipe, so a check sees only what came after
 * the one before.
 */
#include "platform/posix/posix_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pipe_fixture.h"

namespace rolstat {
namespace {

// A screen with a 12-byte name in row 5, columns 10 to 21 counted from 0. The name holds ESC [2J
// and BEL, which would clear a real terminal and ring its bell if they were sent as they are.
Screen BoardScreen() {
  Screen screen;
  const std::string name = "My\x1b[2JBoard\x07";
  for (size_t i = 0; i < name.size(); ++i) {
    screen.cells[5][10 + i] = Cell{static_cast<uint8_t>(name[i]), 14, 1};
  }
  screen.row = 24;
  screen.column = 1;
  screen.generation = 1;
  return screen;
}

TEST(PosixTerminal, OffATerminalWritesOnlyTheFinalScreenAsText) {
  TestPipe out;
  PosixTerminal terminal(out.write_end, TerminalOptions{false, true});
  Screen screen = BoardScreen();
  terminal.Update(screen, true);
  terminal.Update(screen, false);
  EXPECT_EQ(out.Drain(), "");
  terminal.Finish(screen, "");
  // The second Finish must add nothing: the output below equals one ScreenText, not two.
  terminal.Finish(screen, "");
  const std::string text = out.Drain();
  EXPECT_EQ(text, ScreenText(screen));
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  // Codes 27 and 7 come out as the characters ← and •, and the line ends right after the name,
  // without the blank cells that follow it.
  EXPECT_NE(text.find("My←[2JBoard•\n"), std::string::npos);
}

TEST(PosixTerminal, ShowsColourFollowsTheColourChoice) {
  TestPipe out;
  // The options are taken as given: the descriptor is a pipe both times, and only the second
  // option changes the answer.
  EXPECT_TRUE(PosixTerminal(out.write_end, TerminalOptions{true, true}).ShowsColour());
  EXPECT_FALSE(PosixTerminal(out.write_end, TerminalOptions{true, false}).ShowsColour());
}

TEST(PosixTerminal, DrawsOnlyWhenTheScreenChangedAndTidiesUpAtTheEnd) {
  TestPipe out;
  PosixTerminal terminal(out.write_end, TerminalOptions{true, true});
  Screen screen = BoardScreen();
  terminal.Update(screen, false);
  EXPECT_EQ(out.Drain(), ComposeFrame(screen, nullptr, {}));

  terminal.Update(screen, true);
  terminal.Update(screen, false);
  EXPECT_EQ(out.Drain(), "") << "nothing new to show";

  // ComposeFrame needs the screen last drawn to work out the next frame, so it is copied before
  // the change. The first frame had none before it, hence the nullptr above.
  const Screen before = screen;
  screen.cells[12][4].code = '7';
  ++screen.generation;
  terminal.Update(screen, true);
  EXPECT_EQ(out.Drain(), ComposeFrame(screen, &before, {}));

  const Screen last_drawn = screen;
  screen.cells[19][2].code = 'E';
  ++screen.generation;
  terminal.Finish(screen, "");
  // Finish first draws the change no Update has shown, then resets the attributes, turns line wrap
  // back on and shows the cursor.
  EXPECT_EQ(out.Drain(), ComposeFrame(screen, &last_drawn, {}) + "\x1b[0m\x1b[?7h\x1b[?25h");
  terminal.Update(screen, true);
  EXPECT_EQ(out.Drain(), "") << "nothing after the end";
}

// Off a terminal the reason of a stop goes to standard error after the
// final screen; a complete run has none, and a live screen shows its own.
TEST(PosixTerminal, TellsWhyTheRunStoppedWhereTheScreenWasNotLive) {
  for (const bool interactive : {false, true}) {
    SCOPED_TRACE(interactive ? "live" : "not live");
    TestPipe out, errors;
    PosixTerminal terminal(out.write_end, TerminalOptions{interactive, true}, errors.write_end);
    terminal.Finish(BoardScreen(), "MAKEWILD.DAT not found.  Is it in the current path?");
    EXPECT_EQ(errors.Drain(),
              interactive ? "" : "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n");
    EXPECT_NE(out.Drain(), "");
    // Shares the errors pipe, which the check above has emptied, so anything found there now would
    // come from this run.
    PosixTerminal complete(out.write_end, TerminalOptions{interactive, true}, errors.write_end);
    complete.Finish(BoardScreen(), "");
    EXPECT_EQ(errors.Drain(), "");
  }
}

// Where the screen is not live, the entry field asks on its own line and
// echoes the digits; the end of the run ends a line still open.
TEST(PosixTerminal, AsksThePlainQuestionWhereTheScreenIsNotLive) {
  TestPipe out, question;
  PosixTerminal terminal(out.write_end, TerminalOptions{false, true}, -1, question.write_end);
  terminal.AwaitEntry("Which one:", "");
  terminal.AwaitEntry("Which one:", "4");
  terminal.AwaitEntry("Which one:", "");
  terminal.AwaitEntry("Which one:", "7");
  // The question is written once, by the first call. Going from "4" back to "" rubs the digit out
  // with backspace, space, backspace, and then "7" is echoed in its place.
  EXPECT_EQ(question.Drain(), "Which one: 4\b \b7");
  terminal.Finish(BoardScreen(), "");
  EXPECT_EQ(question.Drain(), "\n");
  EXPECT_EQ(out.Drain(), ScreenText(BoardScreen())) << "the screen's output as ever";

  TestPipe input_pipe, errors_pipe;
  EXPECT_EQ(
      PlainQuestionFd(TerminalOptions{false, true}, input_pipe.read_end, errors_pipe.write_end), -1)
      << "keys from no terminal: no question";
}

TEST(PosixTerminal, AFrameIsDueOnlyOnATerminalThatIsNotFinished) {
  TestPipe out;
  PosixTerminal plain(out.write_end, TerminalOptions{false, true});
  EXPECT_FALSE(plain.FrameDue());

  PosixTerminal terminal(out.write_end, TerminalOptions{true, true});
  Screen screen = BoardScreen();
  terminal.Update(screen, true);
  // Due once the beat after that frame has passed; asking draws nothing.
  // (The deadline only guards against a hang.)
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!terminal.FrameDue() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(terminal.FrameDue()) << "hung: no frame came due";
  // Throws away the frame Update drew, so that the check below sees only what FrameDue itself
  // might write.
  out.Drain();
  // Asking does not use the frame up: with no Update in between, the answer is still yes.
  EXPECT_TRUE(terminal.FrameDue());
  EXPECT_EQ(out.Drain(), "");
  terminal.Finish(screen, "");
  EXPECT_FALSE(terminal.FrameDue());
}

// The other tests set the options by hand; here they are worked out from the descriptor.
TEST(PosixTerminal, DetectsNoTerminalOnAPipe) {
  TestPipe out;
  EXPECT_FALSE(DetectTerminalOptions(out.write_end).interactive);
}

}  // namespace
}  // namespace rolstat
