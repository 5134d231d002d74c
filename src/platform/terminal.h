#pragma once
// Where the video memory becomes visible.

#include <cstdint>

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

  // The run is over: the final screen is shown (or, off a terminal, written
  // once as text) and the terminal is given back as it was found.
  virtual void Finish(const Screen& screen) = 0;
};

}  // namespace rolstat
