#pragma once
// Tones through the system's Beep. A call lasts the tone's full duration
// even where Beep returns early (no speaker, or a system that only rings a
// bell), so that tones asked one after another keep their rhythm.

#include "platform/speaker.h"

namespace rolstat {

class WindowsSpeaker : public Speaker {
 public:
  void PlayTone(int hertz, int ticks) override;
};

}  // namespace rolstat
