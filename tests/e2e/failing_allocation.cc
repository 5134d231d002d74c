// The global allocation functions of rolstat_failing_allocation, a test-only
// build of rolstat (never installed, never the program itself): they count
// every allocation through operator new and fail the ones the environment
// asks for, as a process whose memory runs out sees it.
//
//   ROLSTAT_FAIL_ALLOCATION=N    the Nth allocation fails, later ones succeed
//                                (a large request refused, the rest fits)
//   ROLSTAT_FAIL_ALLOCATION=N-   the Nth and every later one fail (memory gone)
//   ROLSTAT_FAIL_ALLOCATION=N+   the first one from the Nth on that throws on
//                                failure (not a nothrow form) fails, alone
//   ROLSTAT_FAIL_ALLOCATION=N!   as N+, but it throws std::runtime_error: an
//                                exception of a kind the run does not know
//   ROLSTAT_COUNT_ALLOCATIONS=F  the count of a run is written to file F at
//                                its end
//
// A failure throws std::bad_alloc, or gives nullptr to a nothrow form. Every
// form is replaced, the deletes with them, so that a sanitizer's allocator
// sees matching pairs.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

std::atomic<long> g_count{0};

struct FailurePlan {
  long at = 0;      // 0: nothing fails
  char how = '\0';  // the suffix
};

std::atomic<bool> g_refused_one{false};

const FailurePlan& Plan() {
  // Read at the first allocation, before main; getenv and strtol allocate nothing.
  static const FailurePlan plan = [] {
    FailurePlan read;
    const char* text = std::getenv("ROLSTAT_FAIL_ALLOCATION");
    if (text == nullptr) return read;
    char* end = nullptr;
    read.at = std::strtol(text, &end, 10);
    if (end != nullptr) read.how = *end;
    return read;
  }();
  return plan;
}

// True when this allocation is to fail; `throwing` for the forms that throw
// std::bad_alloc on failure.
bool Refused(bool throwing) {
  const long n = ++g_count;
  const FailurePlan& plan = Plan();
  if (plan.at <= 0 || n < plan.at) return false;
  switch (plan.how) {
    case '-':
      return true;
    case '+':
    case '!':
      if (!throwing || g_refused_one.exchange(true)) return false;
      if (plan.how == '!') throw std::runtime_error("refused by the test");
      return true;
    default:
      return n == plan.at;
  }
}

void* Allocate(std::size_t size, bool throwing) {
  if (Refused(throwing)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment, bool throwing) {
  if (Refused(throwing)) return nullptr;
  const std::size_t align = static_cast<std::size_t>(alignment);
  void* block = nullptr;
  if (posix_memalign(&block, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) !=
      0) {
    return nullptr;
  }
  return block;
}

void* OrThrow(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// Writes the count where ROLSTAT_COUNT_ALLOCATIONS names, when the program ends.
struct CountReport {
  ~CountReport() {
    const char* path = std::getenv("ROLSTAT_COUNT_ALLOCATIONS");
    if (path == nullptr) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", g_count.load());
    if (length > 0 && write(fd, text, static_cast<std::size_t>(length)) < 0) {
      // Nothing more to do: the test then finds no count.
    }
    close(fd);
  }
} g_count_report;

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size, true)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size, true)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, false);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment, true));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment, true));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment, false);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment, false);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
