/*
 * Checks the frame, the centred message, the clearing of rows and the mapping of colours by
 * reading the fake console's grid. The box takes columns 1 to 79 and leaves column 80 free, so the
 * expected rows are built as a side, 77 cells and a side, plus one last cell. SetColours maps the
 * pair it is given to suit the display, while tests that need an exact pair use ApplyColours.
 */
#include "console/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "console_fixture.h"

namespace rolstat {
namespace {

// Code 205 is the double horizontal line of the PC character set; 77 of them fill columns 2 to 78
// between the corners.
const std::string kRule = Repeat(77, 205);
const std::string kSideRow = "\xba" + Repeat(77, ' ') + "\xba ";

// The divider goes on the row below the last banner that has text: banners stand on rows 2 to 4,
// so a third one gives 5 and a first one alone gives 3. With no banner it is 0 and no row is drawn
// as a divider.
struct FrameCase {
  std::array<std::string, 3> banners;
  int divider;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << "divider on row " << c.divider; }

class DrawFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DrawFrameTest, DrawsBoxBannersAndDivider) {
  const FrameCase& param = GetParam();
  FakeConsole f;
  // A value from an earlier frame must be replaced, also by 0 when there are no banners.
  f.console.DividerRow = 9;
  MoveCursor(f.console, 10, 10);
  // This text lies inside the box, so the comparison of row 10 shows that DrawFrame blanks the
  // interior.
  WriteText(f.console, "old text");
  DrawFrame(f.console, param.banners);

  EXPECT_EQ(f.console.DividerRow, param.divider);
  EXPECT_EQ(f.Cells(1), "\xc9" + kRule + "\xbb ");
  EXPECT_EQ(f.Cells(25), "\xc8" + kRule + "\xbc ");
  for (int row = 2; row <= 24; ++row) {
    std::string expected = kSideRow;
    if (row == param.divider) expected = "\xcc" + kRule + "\xb9 ";
    const size_t k = static_cast<size_t>(row - 2);
    // The row is tested first, which keeps k within the three banners.
    if (row <= 4 && !param.banners[k].empty()) {
      const std::string& banner = param.banners[k];
      // Index 39 in the string is column 40. A banner of 13 characters starts at index 39 - 6 =
      // 33, which is column 34.
      expected.replace(static_cast<size_t>(39 - banner.size() / 2), banner.size(), banner);
    }
    EXPECT_EQ(f.Cells(row), expected) << "row " << row;
  }
  // Frame and banners in the mapped 7/0: light cyan on blue.
  EXPECT_EQ(f.At(1, 1), (Cell{201, 11, 1}));
  // The blank interior carries the same pair, so the background colour covers the whole box.
  EXPECT_EQ(f.At(13, 40), (Cell{' ', 11, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Banners, DrawFrameTest,
    // clang-format off
    ::testing::Values(FrameCase{{"ROLSTAT v0.50", "Conference usage", "by someone"}, 5},
                      FrameCase{{"", "Second", "Third"}, 5},
                      FrameCase{{"First", "Second", ""}, 4},
                      FrameCase{{"First", "", ""}, 3},
                      FrameCase{{"", "", ""}, 0}),
    // clang-format on
    [](const auto& info) {
      // Two cases have their divider on row 5, so the index is needed to keep the test names
      // unique.
      return "DividerOnRow" + std::to_string(info.param.divider) + "_" + std::to_string(info.index);
    });

// The column is 40 less half the length, rounded down: 43 characters give 40 - 21 = 19 and 58 give
// 40 - 29 = 11. An empty message starts at 40 as well, which is where the cursor stays.
struct CentreCase {
  size_t length;
  int column;
};

void PrintTo(const CentreCase& c, std::ostream* out) { *out << c.length << " characters"; }

class ShowMessageCentring : public ::testing::TestWithParam<CentreCase> {};

TEST_P(ShowMessageCentring, StartsAtFortyLessHalfTheLengthRoundedDown) {
  const auto [length, column] = GetParam();
  FakeConsole f;
  f.console.MessageLine = std::string(length, 'm');
  // Only the row of this position matters: ShowMessage picks its own column, whatever the cursor
  // had.
  MoveCursor(f.console, 12, 70);
  ShowMessage(f.console);
  const std::string row = f.Cells(12);
  EXPECT_EQ(row.find('m'), length ? static_cast<size_t>(column - 1) : std::string::npos);
  EXPECT_EQ(std::count(row.begin(), row.end(), 'm'), static_cast<long>(length));
  EXPECT_EQ(f.console.screen.row, 12);
  EXPECT_EQ(f.console.screen.column, column + static_cast<int>(length));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShowMessageCentring,
                         ::testing::Values(CentreCase{43, 19}, CentreCase{57, 12},
                                           CentreCase{58, 11}, CentreCase{1, 40}, CentreCase{0, 40},
                                           CentreCase{76, 2}),
                         [](const auto& info) {
                           return "Length" + std::to_string(info.param.length);
                         });

TEST(ShowMessage, CutsTheSharedTextToSeventySixCharacters) {
  FakeConsole f;
  std::string text;
  // The letters run in a cycle, so text that is shifted or cut at the wrong end differs from what
  // is expected.
  for (int i = 0; i < 77; ++i) text += static_cast<char>('A' + i % 26);
  f.console.MessageLine = text;
  MoveCursor(f.console, 8, 1);
  ShowMessage(f.console);
  // The cut changes MessageLine itself and not just what is drawn. The 76 characters left start at
  // column 2 and end at 77, inside the frame's sides.
  EXPECT_EQ(f.console.MessageLine, text.substr(0, 76));
  EXPECT_EQ(f.Cells(8, 2, 77), text.substr(0, 76));
  EXPECT_EQ(f.Cells(8, 78, 80), "   ");
  EXPECT_EQ(f.Cells(8, 1, 1), " ");
}

TEST(ShowMessage, ShorterTextOverLongerLeavesItsEnds) {
  FakeConsole f;
  MoveCursor(f.console, 6, 1);
  f.console.MessageLine = "0123456789";  // columns 35-44
  ShowMessage(f.console);
  f.console.MessageLine = "abcd";  // columns 38-41
  ShowMessage(f.console);
  // ShowMessage writes over its own cells only. To remove a longer message, the row has to be
  // cleared first.
  EXPECT_EQ(f.Cells(6, 35, 44), "012abcd789");
}

TEST(ShowMessage, WritesInTheCurrentColours) {
  FakeConsole f;
  SetColours(f.console, 15, 0);
  f.console.MessageLine = "Board";
  ShowMessage(f.console);
  // Five characters start at 40 - 2 = 38, and the pair 15/0 is shown as 14/1.
  EXPECT_EQ(f.At(1, 38), (Cell{'B', 14, 1}));
}

// Fills the surroundings of the area to be cleared: '#' in column 80 of each row, and 'x' between
// the sides on rows 4 to 24. A clear that goes one cell or one row too far then shows in the
// comparisons.
class ClearRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawFrame(f.console, {"Banner", "", ""});
    for (int row = 1; row <= 25; ++row) {
      MoveCursor(f.console, row, 80);
      WriteText(f.console, "#");
    }
    for (int row = 4; row <= 24; ++row) {
      MoveCursor(f.console, row, 2);
      WriteText(f.console, Repeat(77, 'x'));
    }
  }
  FakeConsole f;
};

TEST_F(ClearRowsTest, BlanksColumnsTwoToSeventyEightOfTheRowsOnly) {
  ApplyColours(f.console, 14, 1);
  ClearRows(f.console, 6, 24);
  for (int row = 6; row <= 24; ++row) {
    EXPECT_EQ(f.Cells(row), "\xba" + Repeat(77, ' ') + "\xba#") << row;
    EXPECT_EQ(f.At(row, 2), (Cell{' ', 14, 1}));
    // The frame's side keeps its own colour, so the clear has not repainted it in 14/1.
    EXPECT_EQ(f.At(row, 79).foreground, 11);
  }
  EXPECT_EQ(f.Cells(5), "\xba" + Repeat(77, 'x') + "\xba#");
  EXPECT_EQ(f.Cells(25), "\xc8" + kRule + "\xbc#");
}

TEST_F(ClearRowsTest, LastBeforeFirstClearsNothing) {
  const Screen before = f.console.screen;
  ClearRows(f.console, 22, 21);
  // Only the cells are compared; where the cursor ends is left open.
  EXPECT_EQ(f.console.screen.cells, before.cells);
}

TEST_F(ClearRowsTest, RowsOffTheScreenAreSkipped) {
  const Screen before = f.console.screen;
  ClearRows(f.console, -5, 0);
  EXPECT_EQ(f.console.screen.cells, before.cells);
  // The range is cut to the one row that exists. Its rule is blanked like any other content, but
  // the corners in columns 1 and 79 stay.
  ClearRows(f.console, 25, 99);
  EXPECT_EQ(f.Cells(25), "\xc8" + Repeat(77, ' ') + "\xbc#");
  EXPECT_EQ(f.Cells(24), "\xba" + Repeat(77, 'x') + "\xba#");
}

struct ColourCase {
  int foreground, background;
  Cell colour, monochrome;  // code unused: the pair applied
};

void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << c.foreground << "/" << c.background;
}

class SetColoursTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SetColoursTest, MapsForTheDisplayFound) {
  const ColourCase& param = GetParam();
  for (const bool colour : {true, false}) {
    // A new console for each display keeps the first probe's result out of the second round.
    FakeConsole f;
    f.terminal.SetShowsColour(colour);
    // The kind of display has to be set before the probe and the probe made before SetColours,
    // whose mapping depends on what was found.
    EXPECT_EQ(ProbeDisplay(f.console) != 0, colour);
    SetColours(f.console, param.foreground, param.background);
    const Cell& want = colour ? param.colour : param.monochrome;
    EXPECT_EQ(f.console.screen.foreground, want.foreground)
        << param.foreground << "/" << param.background << " colour " << colour;
    EXPECT_EQ(f.console.screen.background, want.background)
        << param.foreground << "/" << param.background << " colour " << colour;
  }
}

// On a colour display a background of 0 becomes 1 and the foreground is changed to match, while
// pairs on other backgrounds pass unchanged. In monochrome 11/0 becomes 15/0 and 2/3 falls back to
// 7/0. The 16 in a foreground survives the mapping: 31 is 15 + 16 and gives 14 + 16 = 30.
INSTANTIATE_TEST_SUITE_P(Pairs, SetColoursTest,
                         // clang-format off
    ::testing::Values(ColourCase{7, 0, {0, 11, 1}, {0, 7, 0}},
                      ColourCase{15, 0, {0, 14, 1}, {0, 15, 0}},
                      ColourCase{11, 0, {0, 11, 1}, {0, 15, 0}},
                      ColourCase{31, 0, {0, 30, 1}, {0, 31, 0}},
                      // Pairs the program never asks for, by the same rules.
                      ColourCase{4, 7, {0, 4, 7}, {0, 0, 7}},
                      ColourCase{2, 3, {0, 2, 3}, {0, 7, 0}}),
                         // clang-format on
                         [](const auto& info) {
                           return "Pair" + std::to_string(info.param.foreground) + "on" +
                                  std::to_string(info.param.background);
                         });

}  // namespace
}  // namespace rolstat
