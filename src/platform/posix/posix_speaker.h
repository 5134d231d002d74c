#pragma once
// Tones: on a Linux virtual console the console's own tone generator,
// elsewhere the terminal bell (only when output is a terminal). Either way a
// call lasts the tone's full duration.

#include "platform/speaker.h"

namespace rolstat {

class PosixSpeaker : public Speaker {
 public:
  // `fd` is the terminal; `bell_allowed` is false off a terminal, where no
  // control code may be written.
  PosixSpeaker(int fd, bool bell_allowed);
  void PlayTone(int hertz, int ticks) override;

 private:
  bool SoundOnConsole(int hertz, int milliseconds);

  int fd_;
  bool bell_allowed_;
  bool console_ = false;  // a Linux virtual console answers
};

}  // namespace rolstat
