#pragma once
// Lines for whoever started the program, outside the screen: on standard
// error why a run stopped short or that the terminal was too small for the
// screen, and, where the screen is not shown live, the entry field's question
// as one line of its own. All in UTF-8, with no control sequence.

#include <string>
#include <string_view>

#include "platform/common/frame_composer.h"

namespace rolstat {

// "rolstat: " and `reason` (code page 437, each byte as its glyph), then a
// line feed.
std::string StopLine(std::string_view reason);

// What the wait before a failed run ends says where the screen is not live:
// the reason (StopLine) and how long it waits for a key.
std::string CountdownLines(std::string_view reason, int seconds);

// The line that says which part of the screen a terminal of `size` could not
// show; empty when the whole screen fits.
std::string SmallTerminalLine(TerminalSize size);

// The entry field asked as one plain line: its question, a blank, and the
// digits typed so far, kept up to date by echoing what changed (a deleted
// digit is backspaced over).
class PlainQuestion {
 public:
  // The bytes that bring the line up to `typed`, the question first when the
  // line has not begun. `question` is code page 437.
  std::string Show(std::string_view question, std::string_view typed);
  // The bytes that end the line (a line feed), none when none was begun.
  std::string End();
  // The line begun anew, for a line of its own (the program was stopped and
  // others wrote below it): the question and the digits typed so far; none
  // when no line is begun.
  std::string Again() const;

 private:
  bool begun_ = false;
  std::string question_;  // the question's text as shown, with its blank
  std::string typed_;     // what the line shows after its question
};

}  // namespace rolstat
