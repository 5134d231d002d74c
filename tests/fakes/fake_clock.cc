/*
 * Simulates a clock of seconds since midnight that also counts its readings and totals its pauses.
 */
#include "fakes/fake_clock.h"

#include <cmath>

namespace rolstat {

namespace {
constexpr double kSecondsPerDay = 86400;
}  // namespace

double FakeClock::ClockSeconds() {
  ++readings_;
  return seconds_;
}

void FakeClock::Pause(double seconds) {
  if (seconds <= 0) return;
  paused_ += seconds;
  // From 86390, a pause of 20 gives 10.
  seconds_ = std::fmod(seconds_ + seconds, kSecondsPerDay);
}

}  // namespace rolstat
