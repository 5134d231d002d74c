#pragma once
// A clock that stands still until paused: Pause moves it on, past midnight
// back to 0, so waits run instantly and exactly.

#include <string>
#include <utility>

#include "platform/clock.h"

namespace rolstat {

class FakeClock : public Clock {
 public:
  explicit FakeClock(double seconds = 0, std::string date = "01-01-2000",
                     std::string time = "00:00:00")
      : seconds_(seconds), date_(std::move(date)), time_(std::move(time)) {}

  double ClockSeconds() override;
  std::string DateText() override { return date_; }
  std::string TimeText() override { return time_; }
  void Pause(double seconds) override;

  void SetSeconds(double seconds) { seconds_ = seconds; }
  void SetDateText(std::string text) { date_ = std::move(text); }
  void SetTimeText(std::string text) { time_ = std::move(text); }
  double paused() const { return paused_; }
  int readings() const { return readings_; }

 private:
  double seconds_;
  std::string date_;
  std::string time_;
  double paused_ = 0;
  int readings_ = 0;
};

}  // namespace rolstat
