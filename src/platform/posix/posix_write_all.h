#pragma once
// Writing a whole text to a descriptor, for the terminal and for the signal
// handlers that give it back: async-signal-safe (write, poll, fcntl and the
// monotonic clock only), and not put off by a descriptor that another
// program left non-blocking.

#include <time.h>

#include <string_view>

namespace rolstat {

// Writes all of `bytes` to `fd`. A signal (EINTR) is written past; a
// descriptor that takes nothing for now (EAGAIN: non-blocking, its reader
// behind) is waited on until it takes more. False on any other error, and
// when the descriptor ends without taking more (a write of nothing, a
// hang-up). Leaves errno as the last call set it.
bool WriteAll(int fd, std::string_view bytes);

// The monotonic clock's time `ms` milliseconds from now.
timespec DeadlineIn(int ms);

// As WriteAll, but never waits past `deadline`: a terminal whose output is
// suspended (a stalled line, a frozen remote session) or a reader that
// stopped reading takes nothing, and what has not gone out by then is given
// up (false). The descriptor is non-blocking only meanwhile.
bool WriteAllBefore(int fd, std::string_view bytes, const timespec& deadline);

// As WriteAll, but gives up (false) once `fd` has taken nothing for
// `stall_ms`: a slow line still takes everything, a stalled one holds the
// caller up only that long. Non-blocking only meanwhile, as above.
bool WriteAllUnlessStalled(int fd, std::string_view bytes, int stall_ms);

}  // namespace rolstat
