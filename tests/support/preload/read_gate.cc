// A stand-in for pread(2), preloaded into the program under test
// (LD_PRELOAD), that holds the program at a point of its reading until the
// test lets it go: ROLSTAT_READ_GATE="OFFSET,REACHED,RELEASE" makes the
// first read at or past file offset OFFSET write one byte to descriptor
// REACHED, then wait for one byte from descriptor RELEASE (or its end)
// before it reads. The process is still in that read meanwhile, so a test
// can stop it there and know where it is. Without the variable it only
// reads.

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

using Pread = ssize_t (*)(int, void*, size_t, int64_t);

bool g_passed = false;  // the gate opens once

void Gate(int64_t offset) {
  if (g_passed) return;
  const char* gate = getenv("ROLSTAT_READ_GATE");
  if (gate == nullptr) return;
  char* rest = nullptr;
  const long long at = strtoll(gate, &rest, 10);
  if (*rest != ',') return;
  const int reached = static_cast<int>(strtol(rest + 1, &rest, 10));
  if (*rest != ',') return;
  const int release = static_cast<int>(strtol(rest + 1, &rest, 10));
  if (offset < at) return;
  g_passed = true;
  const int saved_errno = errno;
  const char mark = 'R';
  while (write(reached, &mark, 1) < 0 && errno == EINTR) {
  }
  char byte = 0;
  // A stop and a continue cut the wait short: it goes on.
  while (read(release, &byte, 1) < 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

ssize_t GatedRead(const char* name, int fd, void* buffer, size_t count, int64_t offset) {
  const Pread real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, name));
  Gate(offset);
  return real(fd, buffer, count, offset);
}

}  // namespace

// Both names the C library reads at an offset by, whichever the program's
// headers chose; named by their symbols, past the headers' renaming.
extern "C" ssize_t StandInPread(int fd, void* buffer, size_t count,
                                int64_t offset) __asm__("pread");
extern "C" ssize_t StandInPread64(int fd, void* buffer, size_t count,
                                  int64_t offset) __asm__("pread64");

extern "C" ssize_t StandInPread(int fd, void* buffer, size_t count, int64_t offset) {
  return GatedRead("pread", fd, buffer, count, offset);
}

extern "C" ssize_t StandInPread64(int fd, void* buffer, size_t count, int64_t offset) {
  return GatedRead("pread64", fd, buffer, count, offset);
}
