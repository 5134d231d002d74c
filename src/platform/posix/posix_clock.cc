/*
 * Reads the system's real-time clock afresh on every call and gives it as local time, in seconds
 * since midnight or as text.
 */
#include "platform/posix/posix_clock.h"

#include <time.h>

#include <cstdio>

#include "platform/posix/posix_sleep.h"

namespace rolstat {
namespace {

struct LocalNow {
  tm fields{};
  // Kept apart because `tm` holds whole seconds only.
  long nanoseconds = 0;
};

LocalNow Now() {
  LocalNow now;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  localtime_r(&ts.tv_sec, &now.fields);
  now.nanoseconds = ts.tv_nsec;
  return now;
}

}  // namespace

double PosixClock::ClockSeconds() {
  const LocalNow now = Now();
  // A leap second (second 60) counts as the day's last.
  const int second = now.fields.tm_sec > 59 ? 59 : now.fields.tm_sec;
  // Half a second past 13:30:15 gives 46800 + 1800 + 15 + 0.5 = 48615.5.
  return now.fields.tm_hour * 3600.0 + now.fields.tm_min * 60.0 + second + now.nanoseconds / 1e9;
}

std::string PosixClock::DateText() {
  const LocalNow now = Now();
  char text[48];
  // `tm_mon` counts from 0 and `tm_year` from 1900; the modulo keeps the year within four digits.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.fields.tm_mon + 1, now.fields.tm_mday,
                (now.fields.tm_year + 1900) % 10000);
  return text;
}

std::string PosixClock::TimeText() {
  const LocalNow now = Now();
  char text[48];
  // Second 60 shows as 59, in step with ClockSeconds.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.fields.tm_hour, now.fields.tm_min,
                now.fields.tm_sec > 59 ? 59 : now.fields.tm_sec);
  return text;
}

void PosixClock::Pause(double seconds) { SleepFor(seconds); }

}  // namespace rolstat
