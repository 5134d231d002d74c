#pragma once
// The beat of about 60 frames a second at which a terminal shows a screen
// that keeps changing, so that a scan is not held up by its own display.

#include <chrono>

namespace rolstat {

class FramePacer {
 public:
  static constexpr std::chrono::nanoseconds kInterval = std::chrono::microseconds(16667);

  // Whether a frame may be drawn at `now` (on any steady clock); a `forced`
  // frame always may. The next deadline is one beat on from the last, not
  // from now, so that frames drawn late by a tick do not lower the rate;
  // after a pause the beat starts again from now.
  bool Take(std::chrono::nanoseconds now, bool forced) {
    if (!forced && now < next_) return false;
    next_ += kInterval;
    if (next_ <= now) next_ = now + kInterval;
    return true;
  }

  // Whether a frame that may wait would be taken at `now`, without taking
  // it: for a caller that prepares the frame only once it is due.
  bool Due(std::chrono::nanoseconds now) const { return now >= next_; }

  // Whether a call should look at the clock and ask Take at all: a forced
  // one always, one that may wait on one call in kClockStride. A screen
  // that changes many times in a row asks at every change, and reading the
  // clock each time would cost more than the changes; at that pace the
  // calls between two looks pass in microseconds.
  bool Looks(bool forced) { return forced || ++waiting_calls_ % kClockStride == 0; }

 private:
  static constexpr unsigned kClockStride = 32;

  std::chrono::nanoseconds next_{};
  unsigned waiting_calls_ = 0;
};

}  // namespace rolstat
