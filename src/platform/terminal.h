#pragma once
// Where the video memory becomes visible.

#include <cstdint>
#include <string_view>

#include "platform/screen.h"

namespace rolstat {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Whether the screen may be shown in colour: true selects the colour
  // mapping of the program's colour pairs, false the monochrome one (a
  // display without colour, or NO_COLOR).
  virtual bool ShowsColour() = 0;

  // Brings what the user sees up to date with `screen`. When `urgent` is
  // false the terminal may defer the update to keep to about 60 frames per
  // second; it must be cheap when nothing changed since the last frame.
  virtual void Update(const Screen& screen, bool urgent) = 0;

  // The entry field waits for a key: `question` is the text before it on its
  // row, `typed` the digits it holds (code page 437). Where the screen is not
  // shown live but the keys come from a terminal, the question goes out as
  // one plain line where the user sees it, the digits echoed there; a live
  // screen, or keys that come from no terminal, need nothing.
  virtual void AwaitEntry(std::string_view question, std::string_view typed) = 0;
  // The entry field has ended: a plain question line is ended too.
  virtual void EndEntry() = 0;
  // The run waits up to `seconds` for a key before it ends, for `reason`
  // (one line). Where the screen is not shown live, the reason goes out at
  // once on standard error, so that the wait is not silent, and where the
  // keys come from a terminal, that any key ends the wait goes with it
  // where the user sees it; the reason is then not said again at Finish.
  virtual void AwaitCountdown(std::string_view reason, int seconds) = 0;
  // Whether a frame may go out now, for a caller that keeps changes back
  // from the screen until they can be seen (figures that change at every
  // record): when true, the caller writes them in and calls Update(screen,
  // true). False off a terminal, where only Finish shows anything, and
  // while the pace holds frames back. Draws nothing and changes nothing;
  // it may look at the clock, so callers ask at intervals of their own.
  virtual bool FrameDue() = 0;

  // The run is over: the final screen is shown (or, off a terminal, written
  // once as text) and the terminal is given back as it was found.
  // `stop_reason` says in one line why a run that stopped short stopped
  // (empty for a complete run); where the screen was not shown live, or not
  // whole, it also goes to standard error.
  virtual void Finish(const Screen& screen, std::string_view stop_reason) = 0;
};

}  // namespace rolstat
