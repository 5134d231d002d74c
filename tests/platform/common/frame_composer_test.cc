/*
 * Checks the byte stream that turns a Screen into terminal output. ComposeFrame is given the new
 * screen, the one already shown (null for a first frame) and the terminal's size, and most tests
 * split its answer with Parse into control sequences and visible text. ColourSequence is tested
 * alone first, since its sequences reappear inside the frames. Screen cells are indexed from 0,
 * while the cursor's row and column count from 1, as the terminal does.
 */
#include "platform/common/frame_composer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/common/cp437.h"

namespace rolstat {
namespace {

// The control sequences of `bytes` and the text between them.
struct Parsed {
  std::vector<std::string> sequences;
  std::string text;
  // Such a byte is kept in the text as well, so comparing the text shows it too.
  bool stray_control = false;  // a control byte outside a sequence
};

// Splits on ESC followed by a bracket. An ESC followed by anything else falls through and counts
// as a stray control byte.
Parsed Parse(const std::string& bytes) {
  Parsed parsed;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t end = i + 2;
      // Parameters lie below 0x40; the first byte from 0x40 to 0x7e ends the sequence, such as the
      // m of a colour or the H of a cursor move.
      while (end < bytes.size() && (static_cast<uint8_t>(bytes[end]) < 0x40 || bytes[end] > 0x7e))
        ++end;
      // When the bytes run out before a final byte, substr takes what is left and the loop ends
      // after it.
      parsed.sequences.push_back(bytes.substr(i, end + 1 - i));
      i = end + 1;
      continue;
    }
    if (b < 0x20 || b == 0x7f) parsed.stray_control = true;
    parsed.text += bytes[i++];
  }
  return parsed;
}

std::string CursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

Screen Filled(uint8_t code, uint8_t foreground, uint8_t background) {
  Screen screen;
  for (auto& row : screen.cells) row.fill(Cell{code, foreground, background});
  return screen;
}

// A foreground of 16 or more is the colour plus 16 for blinking: 30 is yellow, 14, blinking.
struct SgrCase {
  uint8_t foreground, background;
  const char* sequence;
};

// The PC palette and the terminal's have red and blue swapped: PC 1 is blue, terminal 4, and PC 4
// is red, terminal 1. Bright colours go to the 90s, so 11 is 8 + 3, cyan is terminal 6, and the
// result is 96. The leading 0 resets what an earlier cell left on, such as blinking.
TEST(ColourSequence, MapsThePcPaletteToTerminalColours) {
  // clang-format off
  const SgrCase cases[] = {
      {11, 1, "\x1b[0;96;44m"},   // light cyan on blue
      {14, 1, "\x1b[0;93;44m"},   // yellow on blue
      {30, 1, "\x1b[0;5;93;44m"}, // blinking yellow on blue
      {31, 0, "\x1b[0;5;97;40m"}, // blinking white on black
      {7, 0, "\x1b[0;37;40m"},    // light grey on black
      {0, 7, "\x1b[0;30;47m"},
      {4, 6, "\x1b[0;31;43m"},    // red on brown
      {3, 2, "\x1b[0;36;42m"},    // cyan on green
      {8, 5, "\x1b[0;90;45m"},    // dark grey on magenta
      {9, 4, "\x1b[0;94;41m"},    // light blue on red
  };
  // clang-format on
  for (const auto& c : cases) {
    // The casts to int make a failure print numbers; a uint8_t would go out as a character.
    EXPECT_EQ(ColourSequence(c.foreground, c.background), c.sequence)
        << int(c.foreground) << "/" << int(c.background);
  }
}

// NO_COLOR: no colour at all, only what the monochrome pairs mean: the
// terminal's own colours, bold for bright white, reverse for the inverse
// pair, blinking kept.
TEST(ColourSequence, WithoutColourSendsOnlyAttributes) {
  // clang-format off
  const SgrCase cases[] = {
      {7, 0, "\x1b[0m"},        // grey on black: the terminal's default
      {15, 0, "\x1b[0;1m"},     // white: bold
      {31, 0, "\x1b[0;1;5m"},   // blinking white: bold and blinking
      {0, 7, "\x1b[0;7m"},      // black on grey: reverse video
      {23, 0, "\x1b[0;5m"},     // blinking grey
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(ColourSequence(c.foreground, c.background, false), c.sequence)
        << int(c.foreground) << "/" << int(c.background);
  }
}

TEST(ComposeFrame, WithoutColourNoColourIsSent) {
  Screen screen = Filled(' ', 7, 0);
  screen.cells[5][10] = Cell{'B', 15, 0};
  screen.cells[11][4] = Cell{'E', 31, 0};
  screen.cells[12][4] = Cell{'R', 0, 7};
  const Parsed parsed = Parse(ComposeFrame(screen, nullptr, {}, false));
  // Matches a whole parameter from 30 to 49 or 90 to 107. It would find the 96 in 0;96;44m, but
  // nothing in 0;1;5m.
  const std::regex colour_parameter("(^|;)(3[0-9]|4[0-9]|9[0-7]|10[0-7])(;|m)");
  std::vector<std::string> attributes;
  for (const std::string& sequence : parsed.sequences) {
    if (sequence.back() != 'm') continue;
    // The first two bytes, ESC and the bracket, are cut off so that the first parameter stands at
    // the start, where the pattern can match it.
    EXPECT_FALSE(std::regex_search(sequence.substr(2), colour_parameter)) << sequence;
    attributes.push_back(sequence);
  }
  // The plain sequence comes twice before the first marked cell. Each of the three marked cells
  // then brings its own and a return to plain: 2 + 3 * 2 = 8.
  EXPECT_EQ(attributes,
            (std::vector<std::string>{"\x1b[0m", "\x1b[0m", "\x1b[0;1m", "\x1b[0m", "\x1b[0;1;5m",
                                      "\x1b[0m", "\x1b[0;7m", "\x1b[0m"}));
}

TEST(ComposeFrame, FirstFrameClearsAndDrawsEveryCellAsItsGlyph) {
  Screen screen;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      // The cast wraps at 256, so the 2000 cells run through all codes several times, the control
      // codes included: row 3, column 16 is cell 256 and gets code 0 again.
      screen.cells[r][c] = Cell{static_cast<uint8_t>(r * kScreenColumns + c), 11, 1};
    }
  }
  screen.row = 24;
  screen.column = 1;
  const std::string bytes = ComposeFrame(screen, nullptr, {});
  const Parsed parsed = Parse(bytes);
  EXPECT_FALSE(parsed.stray_control) << "no screen byte reaches the terminal as a control code";

  std::string glyphs;
  for (const auto& row : screen.cells) {
    for (const Cell& cell : row) glyphs += Cp437Glyph(cell.code);
  }
  // The rows follow each other with nothing between them, so a line break sent at a row's end
  // would fail here.
  EXPECT_EQ(parsed.text, glyphs);
  EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(std::count(parsed.sequences.begin(), parsed.sequences.end(), "\x1b[0;96;44m"), 1)
      << "one colour, set once";
  ASSERT_FALSE(parsed.sequences.empty());
  // The cursor is placed before it is made visible again, so these two sequences close the frame
  // in this order.
  EXPECT_EQ(parsed.sequences[parsed.sequences.size() - 2], CursorTo(24, 1));
  EXPECT_EQ(parsed.sequences.back(), "\x1b[?25h");
  for (const auto& s : parsed.sequences)
    EXPECT_NE(s, "\x1b[?1049h") << "never the alternate screen";
}

TEST(ComposeFrame, ControlCodesAreSentAsGlyphs) {
  Screen screen = Filled(' ', 7, 0);
  // As raw bytes these three would be ESC, BEL and CR, which a terminal obeys instead of drawing.
  screen.cells[5][10].code = 27;
  screen.cells[5][11].code = 7;
  screen.cells[5][12].code = 13;
  const std::string bytes = ComposeFrame(screen, nullptr, {});
  EXPECT_NE(bytes.find("←•♪"), std::string::npos);
  EXPECT_FALSE(Parse(bytes).stray_control);
}

TEST(ComposeFrame, SendsOnlyWhatChangedWithColourOnChange) {
  const Screen shown = Filled(' ', 11, 1);
  Screen screen = shown;
  screen.cells[13][20] = Cell{'4', 14, 1};
  screen.cells[13][21] = Cell{'2', 14, 1};
  screen.cells[13][23] = Cell{'!', 11, 1};
  screen.generation = 9;
  screen.row = 14;
  screen.column = 25;
  const std::string bytes = ComposeFrame(screen, &shown, {});
  // Cell row 13, column 20 is terminal position 14;21. The unchanged blank at column 22 is sent
  // again in the old colour, not jumped over, so one cursor move serves the whole run. The
  // generation number adds nothing to the output.
  EXPECT_EQ(bytes, "\x1b[?25l" + CursorTo(14, 21) + "\x1b[0;93;44m42\x1b[0;96;44m !" +
                       CursorTo(14, 25) + "\x1b[?25h");
  // Equal screens still hide, place and show the cursor, but send no colour and no text.
  EXPECT_EQ(ComposeFrame(shown, &shown, {}), "\x1b[?25l" + CursorTo(1, 1) + "\x1b[?25h");
}

TEST(ComposeFrame, ClipsToASmallTerminal) {
  Screen screen = Filled('x', 7, 0);
  screen.row = 24;
  screen.column = 81;
  // The size is rows, then columns: 10 lines of 40.
  const std::string bytes = ComposeFrame(screen, nullptr, {10, 40});
  const Parsed parsed = Parse(bytes);
  EXPECT_EQ(parsed.text, std::string(10 * 40, 'x'));
  const std::regex position("\x1b\\[(\\d+);(\\d+)H");
  for (const auto& s : parsed.sequences) {
    std::smatch m;
    if (!std::regex_match(s, m, position)) continue;
    // The message leaves out the ESC, so that a failure printed to a terminal does not move its
    // cursor.
    EXPECT_LE(std::stoi(m[1]), 10) << s.substr(1);
    EXPECT_LE(std::stoi(m[2]), 40) << s.substr(1);
  }
  EXPECT_NE(bytes.find("\x1b[?7l"), std::string::npos) << "autowrap off, so nothing wraps";
  // Both cursor coordinates are held to the terminal: row 24 becomes 10 and column 81 becomes 40.
  EXPECT_EQ(parsed.sequences[parsed.sequences.size() - 2], CursorTo(10, 40));
}

TEST(ComposeFrame, CursorAfterTheLastColumnStandsOnIt) {
  Screen screen;
  screen.row = 3;
  screen.column = 81;
  // Comparing the screen with itself leaves the cursor as the one thing to place.
  const Parsed parsed = Parse(ComposeFrame(screen, &screen, {}));
  EXPECT_EQ(parsed.sequences[parsed.sequences.size() - 2], CursorTo(3, 80));
}

TEST(ScreenText, WritesTwentyFiveLinesWithoutTrailingBlanks) {
  Screen screen;
  screen.cells[0][0].code = 201;
  screen.cells[0][1].code = 'A';
  screen.cells[5][3].code = 27;
  screen.cells[5][79].code = 0;
  screen.cells[24][79].code = 'z';
  // The five line ends after the A close row 0 and the empty rows 1 to 4. In row 5 the code 0 in
  // the last column counts as a blank, so the line stops at the arrow.
  std::string expected = "╔A\n\n\n\n\n   ←\n";
  for (int r = 6; r < 24; ++r) expected += "\n";
  expected += std::string(79, ' ') + "z\n";
  EXPECT_EQ(ScreenText(screen), expected);
}

}  // namespace
}  // namespace rolstat
