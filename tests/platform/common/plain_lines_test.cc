#include "platform/common/plain_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace rolstat {
namespace {

TEST(StopLine, IsTheReasonAfterTheProgramsNameWithItsGlyphs) {
  EXPECT_EQ(StopLine("MAKEWILD.DAT not found.  Is it in the current path?"),
            "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n");
  // A board's own bytes: code page 437, never a control code.
  EXPECT_EQ(StopLine("ECode error: 2 while reading CAF\x82\\\x1b[2J"),
            "rolstat: ECode error: 2 while reading CAFé\\←[2J\n");
}

TEST(CountdownLines, SayWhyAndHowToEndTheWait) {
  EXPECT_EQ(CountdownLines("Conference 99 out of range.  Maximum is 20.", 15),
            "rolstat: Conference 99 out of range.  Maximum is 20.\n"
            "rolstat: ending in 15 seconds, or at once at any key\n");
}

TEST(SmallTerminalLine, SaysWhatWasNotShown) {
  struct Case {
    TerminalSize size;
    const char* line;
  };
  const Case cases[] = {
      {{25, 80}, ""},
      {{40, 120}, ""},
      {{24, 80}, "rolstat: terminal 80×24, screen 80×25: last row not shown\n"},
      {{20, 80}, "rolstat: terminal 80×20, screen 80×25: last 5 rows not shown\n"},
      {{25, 79}, "rolstat: terminal 79×25, screen 80×25: last column not shown\n"},
      {{30, 60}, "rolstat: terminal 60×30, screen 80×25: last 20 columns not shown\n"},
      {{20, 60}, "rolstat: terminal 60×20, screen 80×25: last 5 rows and 20 columns not shown\n"},
      {{24, 79}, "rolstat: terminal 79×24, screen 80×25: last row and column not shown\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmallTerminalLine(c.size), c.line) << c.size.columns << "x" << c.size.rows;
  }
}

// It goes to the very terminal it is about, so it must fit a line of the
// narrowest one without wrapping (a full 80-column line would scroll).
TEST(SmallTerminalLine, FitsTheTerminalItIsAbout) {
  for (const int rows : {1, 9, 10, 24, 25, 26, 65535}) {
    for (const int columns : {1, 9, 10, 60, 79, 80, 81, 65535}) {
      std::string line = SmallTerminalLine(TerminalSize{rows, columns});
      if (line.empty()) continue;
      int width = 0;  // code points: the line is UTF-8
      for (const char c : line)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\n';
      EXPECT_LE(width, 79) << line;
    }
  }
}

// The question once, then only what changed: digits added, a deleted one
// backspaced over; the end of the field ends the line, once.
TEST(PlainQuestion, EchoesTheFieldAsItChanges) {
  PlainQuestion question;
  const std::string asked = "Statistical report for which conference number:";
  EXPECT_EQ(question.Show(asked, ""), asked + " ");
  EXPECT_EQ(question.Show(asked, ""), "");
  EXPECT_EQ(question.Show(asked, "1"), "1");
  EXPECT_EQ(question.Show(asked, "12"), "2");
  EXPECT_EQ(question.Show(asked, "1"), "\b \b");
  EXPECT_EQ(question.Show(asked, ""), "\b \b");
  EXPECT_EQ(question.Show(asked, "07"), "07");
  EXPECT_EQ(question.Show(asked, "5"), "\b \b\b \b5");
  EXPECT_EQ(question.End(), "\n");
  EXPECT_EQ(question.End(), "");
  EXPECT_EQ(question.Show("Again?", "3"), "Again? 3") << "a new field asks again";
}

TEST(PlainQuestion, NothingToEndWhenNothingWasAsked) {
  PlainQuestion question;
  EXPECT_EQ(question.End(), "");
}

}  // namespace
}  // namespace rolstat
