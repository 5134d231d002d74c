#pragma once
// A speaker that records the tones asked of it, in order.

#include <vector>

#include "platform/speaker.h"

namespace rolstat {

struct Tone {
  int hertz = 0;
  int ticks = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

class FakeSpeaker : public Speaker {
 public:
  void PlayTone(int hertz, int ticks) override { tones_.push_back({hertz, ticks}); }
  const std::vector<Tone>& tones() const { return tones_; }

 private:
  std::vector<Tone> tones_;
};

}  // namespace rolstat
