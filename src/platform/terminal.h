#pragma once
// Where the video memory becomes visible.

#include <cstdint>

#include "platform/screen.h"

namespace rolstat {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Non-zero when a colour-capable display is present; zero selects the
  // monochrome colour mapping.
  virtual uint16_t DisplayFlags() = 0;

  // Brings what the user sees up to date with `screen`. When `urgent` is
  // false the terminal may defer the update to keep to about 60 frames per
  // second; it must be cheap when nothing changed since the last frame.
  virtual void Update(const Screen& screen, bool urgent) = 0;

  // Whether a frame may go out now, for a caller that keeps changes back
  // from the screen until they can be seen (figures that change at every
  // record): when true, the caller writes them in and calls Update(screen,
  // true). False off a terminal, where only Finish shows anything, and
  // while the pace holds frames back. Draws nothing and changes nothing;
  // it may look at the clock, so callers ask at intervals of their own.
  virtual bool FrameDue() = 0;

  // The run is over: the final screen is shown (or, off a terminal, written
  // once as text) and the terminal is given back as it was found.
  virtual void Finish(const Screen& screen) = 0;
};

}  // namespace rolstat
