#include "platform/posix/posix_write_all.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace rolstat {
namespace {

// Waits until `fd` takes more, up to `wait_ms` (-1: no limit); false when
// it never will, or not in that time.
bool AwaitRoom(int fd, int wait_ms) {
  for (;;) {
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, wait_ms);
    if (ready < 0) return errno == EINTR;  // a signal: try the write again
    if (ready == 0) return false;
    if (entry.revents & POLLOUT) return true;
    if (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
  }
}

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Milliseconds left until `deadline`: 0 once it has passed.
int LeftUntil(const timespec& deadline) {
  const int64_t left =
      static_cast<int64_t>(deadline.tv_sec) * 1000 + deadline.tv_nsec / 1000000 - NowMs();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The writes of WriteAll; `wait_ms` gives what a wait for room may take,
// anew before each wait.
template <typename WaitMs>
bool WriteWhole(int fd, std::string_view bytes, WaitMs wait_ms) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n == 0) {
      return false;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const int wait = wait_ms();
      if (wait == 0 || !AwaitRoom(fd, wait)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// WriteWhole with `fd` non-blocking meanwhile: a blocking write would sleep
// in the kernel for as long as the terminal takes nothing, where the wait
// for room is one that ends.
template <typename WaitMs>
bool WriteNonBlocking(int fd, std::string_view bytes, WaitMs wait_ms) {
  if (bytes.empty()) return true;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  const bool made_non_blocking = (flags & O_NONBLOCK) == 0;
  if (made_non_blocking && fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  const bool whole = WriteWhole(fd, bytes, wait_ms);
  if (made_non_blocking) {
    const int saved_errno = errno;
    fcntl(fd, F_SETFL, flags);
    errno = saved_errno;
  }
  return whole;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  return WriteWhole(fd, bytes, [] { return -1; });
}

timespec DeadlineIn(int ms) {
  timespec at{};
  clock_gettime(CLOCK_MONOTONIC, &at);
  at.tv_sec += ms / 1000;
  at.tv_nsec += static_cast<long>(ms % 1000) * 1000000;
  if (at.tv_nsec >= 1000000000) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000;
  }
  return at;
}

bool WriteAllBefore(int fd, std::string_view bytes, const timespec& deadline) {
  return WriteNonBlocking(fd, bytes, [&deadline] { return LeftUntil(deadline); });
}

bool WriteAllUnlessStalled(int fd, std::string_view bytes, int stall_ms) {
  return WriteNonBlocking(fd, bytes, [stall_ms] { return stall_ms; });
}

}  // namespace rolstat
