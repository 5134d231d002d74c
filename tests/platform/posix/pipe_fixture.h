#pragma once
// A pipe standing in for a terminal or for redirected input.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/posix/posix_write_all.h"

namespace rolstat {

struct TestPipe {
  int read_end = -1;
  int write_end = -1;

  TestPipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read_end = fds[0];
      write_end = fds[1];
    }
  }
  ~TestPipe() {
    CloseWrite();
    if (read_end >= 0) close(read_end);
  }
  TestPipe(const TestPipe&) = delete;
  TestPipe& operator=(const TestPipe&) = delete;

  void Write(const std::string& bytes) const { WriteAll(write_end, bytes); }
  void CloseWrite() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
  // Everything written so far, without waiting for more.
  std::string Drain() const {
    const int flags = fcntl(read_end, F_GETFL);
    fcntl(read_end, F_SETFL, flags | O_NONBLOCK);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(read_end, buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<size_t>(n));
    fcntl(read_end, F_SETFL, flags);
    return out;
  }
};

}  // namespace rolstat
