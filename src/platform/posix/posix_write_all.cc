#include "platform/posix/posix_write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace rolstat {
namespace {

// Waits until `fd` takes more; false when it never will.
bool AwaitRoom(int fd) {
  for (;;) {
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, -1);
    if (ready < 0) return errno == EINTR;  // a signal: try the write again
    if (entry.revents & POLLOUT) return true;
    if (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
  }
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n == 0) {
      return false;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!AwaitRoom(fd)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace rolstat
