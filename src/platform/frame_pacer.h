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

 private:
  std::chrono::nanoseconds next_{};
};

}  // namespace rolstat
