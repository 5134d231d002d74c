/*
 * Checks how the console writes text, moves its cursor, clears the screen and keeps the terminal
 * up to date. Each test builds its own FakeConsole, calls the console functions and reads the grid
 * back, with rows and columns counted from 1. The tests of updates compare the screen's generation
 * number with the one the fake terminal last got as urgent, which shows whether the latest change
 * had reached it.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console_fixture.h"

namespace rolstat {
namespace {

// From column 78 only "abc" fits. The cursor then rests at 81, one past the last column, and
// nothing wraps to row 4.
TEST(WriteText, DropsWhatFallsPastColumnEighty) {
  FakeConsole f;
  MoveCursor(f.console, 3, 78);
  WriteText(f.console, "abcde");
  EXPECT_EQ(f.Cells(3, 78, 80), "abc");
  EXPECT_EQ(f.Cells(4, 1, 2), "  ");
  EXPECT_EQ(f.console.screen.row, 3);
  EXPECT_EQ(f.console.screen.column, 81);
}

TEST(WriteText, UsesTheColoursInForce) {
  FakeConsole f;
  ApplyColours(f.console, 30, 1);
  WriteText(f.console, "x");
  EXPECT_EQ(f.At(1, 1), (Cell{'x', 30, 1}));
  // The cell after the text keeps the starting pair 7/0: changing the colours does not repaint the
  // grid.
  EXPECT_EQ(f.At(1, 2), (Cell{' ', 7, 0}));
}

TEST(WriteLine, GoesToTheNextRowAndStopsAtTheLast) {
  FakeConsole f;
  MoveCursor(f.console, 24, 10);
  WriteLine(f.console, "one");
  // The second line is written on row 25 and the cursor returns to its column 1, with no scrolling
  // that would move "two" up.
  EXPECT_EQ(f.console.screen.row, 25);
  EXPECT_EQ(f.console.screen.column, 1);
  WriteLine(f.console, "two");
  EXPECT_EQ(f.Cells(25, 1, 3), "two");
  EXPECT_EQ(f.console.screen.row, 25);
  EXPECT_EQ(f.console.screen.column, 1);
}

TEST(MoveCursor, KeepsTheOtherCoordinate) {
  FakeConsole f;
  MoveCursor(f.console, 7, 12);
  MoveCursorToRow(f.console, 9);
  EXPECT_EQ(f.console.screen.column, 12);
  MoveCursorToColumn(f.console, 30);
  EXPECT_EQ(f.console.screen.row, 9);
  EXPECT_EQ(f.console.screen.column, 30);
}

TEST(ClearScreen, BlanksEveryCellInTheCurrentColoursAndHomesTheCursor) {
  FakeConsole f;
  WriteText(f.console, "junk");
  // The last cell of the grid is filled too, so that a clear that stops early is noticed.
  MoveCursor(f.console, 25, 80);
  WriteText(f.console, "z");
  ApplyColours(f.console, 14, 1);
  ClearScreen(f.console);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c)
      ASSERT_EQ(f.At(r, c), (Cell{' ', 14, 1})) << r << "," << c;
  }
  EXPECT_EQ(f.console.screen.row, 1);
  EXPECT_EQ(f.console.screen.column, 1);
}

TEST(RepeatChar, GivesCountCopiesAndNothingForNoCount) {
  EXPECT_EQ(RepeatChar(3, 249), "\xf9\xf9\xf9");
  EXPECT_EQ(RepeatChar(0, 'x'), "");
  EXPECT_EQ(RepeatChar(-2, 'x'), "");
}

TEST(ConsoleUpdates, ScreenChangesLetTheTerminalDeferAndWaitsBringItUpToDate) {
  FakeConsole f;
  WriteText(f.console, "a");
  EXPECT_EQ(f.terminal.urgent_updates(), 0);
  EXPECT_GE(f.terminal.updates(), 1);
  const uint64_t after_write = f.console.screen.generation;
  EXPECT_GT(after_write, 0u);

  f.keyboard.Type(Key{'1', 2});
  EXPECT_EQ(ReadKey(f.console), (Key{'1', 2}));
  EXPECT_EQ(f.terminal.urgent_generation(), after_write);

  MoveCursor(f.console, 2, 2);
  // A poll that finds no key still brings the terminal up to date, here for a change of the cursor
  // alone.
  EXPECT_EQ(PollKey(f.console), std::nullopt);
  EXPECT_EQ(f.terminal.urgent_generation(), f.console.screen.generation);

  WriteText(f.console, "b");
  PlayTone(f.console, 440, 2);
  EXPECT_EQ(f.terminal.urgent_generation(), f.console.screen.generation);
  EXPECT_EQ(f.speaker.tones(), (std::vector<Tone>{{440, 2}}));
}

TEST(ConsoleUpdates, KeepScreenCurrentOffersAFrameAtIntervalsOnlyWhenOneIsDueAndTheScreenChanged) {
  FakeConsole f;
  auto keep = [&f](unsigned calls) {
    for (unsigned i = 0; i < calls; ++i) KeepScreenCurrent(f.console);
  };
  WriteText(f.console, "a");
  keep(4 * kFrameStride);
  EXPECT_EQ(f.terminal.urgent_updates(), 0) << "off a terminal no frame is ever due";

  f.terminal.SetFramesDue(true);
  // The calls before made a whole number of strides, so this one ends one call short of the next
  // offer. Changing a loop length here shifts the counts below.
  keep(kFrameStride - 1);
  EXPECT_EQ(f.terminal.urgent_updates(), 0);
  keep(1);
  EXPECT_EQ(f.terminal.urgent_updates(), 1);
  EXPECT_EQ(f.terminal.urgent_generation(), f.console.screen.generation);
  keep(4 * kFrameStride);
  EXPECT_EQ(f.terminal.urgent_updates(), 1) << "nothing changed since";

  const uint64_t generation = f.console.screen.generation;
  WriteText(f.console, "b");
  keep(kFrameStride);
  EXPECT_EQ(f.terminal.urgent_updates(), 2);
  EXPECT_GT(f.terminal.urgent_generation(), generation);
}

}  // namespace
}  // namespace rolstat
