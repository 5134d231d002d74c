#pragma once
// The local time of day from the system clock.

#include "platform/clock.h"

namespace rolstat {

class PosixClock : public Clock {
 public:
  double ClockSeconds() override;
  std::string DateText() override;
  std::string TimeText() override;
  void Pause(double seconds) override;
};

}  // namespace rolstat
