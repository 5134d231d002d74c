#pragma once

namespace rolstat {

// Clock ticks of the PC timer: 18.2 per second.
inline constexpr double kTicksPerSecond = 18.2;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds `hertz` for `ticks` clock ticks and returns when the tone is over,
  // so that tones asked one after another keep their rhythm.
  virtual void PlayTone(int hertz, int ticks) = 0;
};

}  // namespace rolstat
