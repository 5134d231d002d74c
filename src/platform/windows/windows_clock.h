#pragma once
// The local time of day from the system clock.

#include "platform/clock.h"

namespace rolstat {

class WindowsClock : public Clock {
 public:
  double ClockSeconds() override;
  std::string DateText() override;
  std::string TimeText() override;
  // Sleeps; the system wakes it on its next tick at the earliest.
  void Pause(double seconds) override;
};

}  // namespace rolstat
