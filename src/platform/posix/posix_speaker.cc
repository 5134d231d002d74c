#include "platform/posix/posix_speaker.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>

#ifdef __linux__
#include <linux/kd.h>
#endif

#include "platform/posix/posix_sleep.h"
#include "platform/posix/posix_terminal_restore.h"
#include "platform/posix/posix_write_all.h"

namespace rolstat {
namespace {

// The PC timer's input clock, which the console's tone divides.
constexpr int kTimerHertz = 1193180;
// What the bell may wait for a terminal that takes nothing.
constexpr int kBellWaitMs = 100;

}  // namespace

PosixSpeaker::PosixSpeaker(int fd, bool bell_allowed) : fd_(fd), bell_allowed_(bell_allowed) {
#ifdef KDGETMODE
  int mode = 0;
  console_ = ioctl(fd_, KDGETMODE, &mode) == 0;
#endif
}

bool PosixSpeaker::SoundOnConsole(int hertz, int milliseconds) {
#ifdef KDMKTONE
  if (!console_ || hertz <= 0) return false;
  // The request packs the timer divisor into the low 16 bits and the milliseconds above them: 1000
  // Hz for 500 ms gives 1193 and 500.
  const unsigned long period = static_cast<unsigned long>(kTimerHertz / hertz) & 0xffff;
  const unsigned long length = static_cast<unsigned long>(milliseconds) & 0xffff;
  return ioctl(fd_, KDMKTONE, (length << 16) | period) == 0;
#else
  (void)hertz;
  (void)milliseconds;
  return false;
#endif
}

void PosixSpeaker::PlayTone(int hertz, int ticks) {
  if (ticks <= 0) return;
  const double seconds = ticks / kTicksPerSecond;
  if (!SoundOnConsole(hertz, static_cast<int>(std::lround(seconds * 1000))) && bell_allowed_) {
    // Not from the background: the terminal is the shell's then. A bell
    // the terminal does not take at once (its output suspended) is worth
    // nothing later, and holds up nothing.
    const TerminalHold hold(fd_);
    if (hold.ours()) WriteAllBefore(fd_, "\a", DeadlineIn(kBellWaitMs));
  }
  SleepFor(seconds);
}

}  // namespace rolstat
