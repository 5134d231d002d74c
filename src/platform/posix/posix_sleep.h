#pragma once
// Sleeping on a POSIX host, for the clock's pauses and the speaker's tones.

namespace rolstat {

// Sleeps `seconds` in full: a signal that cuts the sleep short (a resize, a
// continue after Ctrl+Z) only delays its end. Nothing for zero, a negative
// or not-a-number time.
void SleepFor(double seconds);

}  // namespace rolstat
