// rolstat_bench_launch: runs one program and reports what it cost.
//
//   rolstat_bench_launch <result-fd> <program> [arguments...]
//
// Writes "<status> <wall ns> <user us> <system us> <peak KiB>\n" to
// <result-fd> once the program has ended, then exits 0. <status> is the
// wait status as waitpid gives it.
//
// The benchmark runs every measured program through this small, statically
// linked launcher because the kernel carries the memory high-water mark of a
// process over its exec: a program started straight from the benchmark would
// report the benchmark's own peak whenever that is the larger. This process
// is small when it forks, so the peak it reports is the program's own.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

long long Nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long long Microseconds(const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: rolstat_bench_launch <result-fd> <program> [arguments...]\n", stderr);
    return 2;
  }
  const int result_fd = std::atoi(argv[1]);
  // The program must not inherit the channel back to the benchmark.
  fcntl(result_fd, F_SETFD, FD_CLOEXEC);

  const long long start = Nanoseconds();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 1;
  }
  const long long wall = Nanoseconds() - start;

  char line[160];
  const int length =
      std::snprintf(line, sizeof line, "%d %lld %lld %lld %ld\n", status, wall,
                    Microseconds(usage.ru_utime), Microseconds(usage.ru_stime), usage.ru_maxrss);
  if (length <= 0 || write(result_fd, line, static_cast<size_t>(length)) != length) return 1;
  return 0;
}
