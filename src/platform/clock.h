#pragma once

#include <string>

namespace rolstat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local seconds since midnight, with a fraction; falls back to 0 at midnight.
  virtual double ClockSeconds() = 0;
  // Today's local date as MM-DD-YYYY.
  virtual std::string DateText() = 0;
  // The local time of day as HH:MM:SS, 24-hour.
  virtual std::string TimeText() = 0;
  // Sleeps about `seconds`, so that waits need not spin.
  virtual void Pause(double seconds) = 0;
};

}  // namespace rolstat
