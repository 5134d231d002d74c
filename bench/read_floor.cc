/*
 * Measures the time and CPU that bare pread calls take over a list of files. ReadFloor forks a
 * child, which runs ReadAll and sends its FloorResult back through a pipe as raw bytes; the parent
 * reads it, reaps the child and either returns the cost or throws. An exception in the child
 * travels as the `failed` flag, because it cannot cross the process boundary.
 */
#include "read_floor.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace rolstat::bench {
namespace {

constexpr size_t kPage = 4096;

// Memory from aligned_alloc has to be released with free, not delete.
struct FreeBuffer {
  void operator()(uint8_t* bytes) const { std::free(bytes); }
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

int OpenForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  return fd;
}

ssize_t ReadAt(int fd, uint8_t* buffer, size_t count, size_t offset) {
  ssize_t got;
  do {
    got = pread(fd, buffer, count, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw std::runtime_error("read failed");
  return got;
}

// Copied through the pipe byte by byte, so it must stay free of pointers, strings and other
// members that own memory.
struct FloorResult {
  Cost cost;
  uint64_t bytes_read = 0;
  bool failed = false;
};

// Throws std::runtime_error when a file cannot be opened or read.
FloorResult ReadAll(const std::vector<FloorRead>& reads) {
  FloorResult result;
  uint64_t& bytes_read = result.bytes_read;
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  // The clock covers opening the files and allocating the buffers as well as reading. CPU time is
  // taken as a difference, which leaves out what the child used before this point.
  const double start = Now();
  for (const FloorRead& read : reads) {
    const int fd = OpenForReading(read.path);
    // Page-aligned, as rolstat's read-ahead window is: the host's copy out of
    // its cache can be several times slower into an address a few bytes
    // past a page boundary, which would make the floor too high.
    const size_t size = (std::max(read.request, read.header) + kPage - 1) / kPage * kPage;
    // The size was rounded up to whole pages, as aligned_alloc expects a multiple of the
    // alignment: a 512-byte request gets 4096 bytes.
    const std::unique_ptr<uint8_t, FreeBuffer> buffer(
        static_cast<uint8_t*>(std::aligned_alloc(kPage, size)));
    if (!buffer) throw std::runtime_error("out of memory");
    if (read.header > 0)
      bytes_read += static_cast<uint64_t>(ReadAt(fd, buffer.get(), read.header, 0));
    // A short read marks the end. For a 1300-byte file read from 512 in requests of 512, the reads
    // give 512 and 276 bytes. A file that ends on a request boundary costs one more read, which
    // returns 0. `request` must be above zero, or the loop would not end.
    for (size_t at = read.first_offset;; at += read.request) {
      const ssize_t got = ReadAt(fd, buffer.get(), read.request, at);
      bytes_read += static_cast<uint64_t>(got);
      if (static_cast<size_t>(got) < read.request) break;
    }
    close(fd);
  }
  result.cost.wall = Now() - start;
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  result.cost.user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
  result.cost.system = Seconds(after.ru_stime) - Seconds(before.ru_stime);
  return result;
}

}  // namespace

Cost ReadFloor(const std::vector<FloorRead>& reads, uint64_t& bytes_read) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(ends[0]);
    FloorResult result;
    try {
      result = ReadAll(reads);
    } catch (const std::exception&) {
      result.failed = true;
    }
    const bool sent = write(ends[1], &result, sizeof result) == sizeof result;
    // _exit skips the exit handlers and the flushing of stdio buffers inherited from the parent,
    // whose pending output would otherwise appear twice.
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  FloorResult result;
  result.failed = true;
  ssize_t got;
  do {
    got = read(ends[0], &result, sizeof result);
  } while (got < 0 && errno == EINTR);
  close(ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that died before writing leaves `got` at 0, so it is caught here without a look at
  // `status`.
  if (got != sizeof result || result.failed) throw std::runtime_error("the read floor failed");
  bytes_read = result.bytes_read;
  return result.cost;
}

}  // namespace rolstat::bench
