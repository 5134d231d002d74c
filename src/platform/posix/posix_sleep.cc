/*
 * Splits 1.5 into 1 second and 500000000 nanoseconds; after EINTR, nanosleep goes on with the
 * remainder it stored.
 */
#include "platform/posix/posix_sleep.h"

#include <time.h>

#include <cerrno>
#include <cmath>

namespace rolstat {

void SleepFor(double seconds) {
  if (!(seconds > 0)) return;
  timespec left{static_cast<time_t>(seconds),
                static_cast<long>((seconds - std::floor(seconds)) * 1e9)};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace rolstat
