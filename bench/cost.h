#pragma once
// What one measured piece of work cost.

namespace rolstat::bench {

// Seconds of wall-clock, user and system time.
struct Cost {
  double wall = 0;
  double user = 0;
  double system = 0;
  double Cpu() const { return user + system; }
};

}  // namespace rolstat::bench
