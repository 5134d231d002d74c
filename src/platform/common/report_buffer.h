#pragma once
// The report's bytes not yet in the file: a fixed block that never moves,
// so that a stop (a signal handler, or the console's control thread on
// Windows) can write them out wherever the run happens to be. The block
// knows the file offset it starts at, and every write of it, the run's or a
// stop's, is a positioned write of bytes at their own offset: writing some
// of them twice changes nothing, so a stop that finds the run in the middle
// of its write-out simply writes the rest itself. Bytes count as written
// once a write says they went out, never before; what a failing stop did
// not write stays held for the next write-out. Only the run starts the block
// anew, and never while a stop is writing from it. Lock-free, so safe in a
// signal handler.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/report_output.h"

namespace rolstat {

class ReportBuffer {
 public:
  static constexpr size_t kCapacity = 64 * 1024;

  // Empty, for a new file, from its start. Only while no stop can reach it.
  void Reset();

  size_t Room() const { return kCapacity - used_.load(std::memory_order_relaxed); }
  // Appends at most Room() bytes; a stop sees them once this returns.
  void Append(std::string_view bytes);
  // Where the next bytes go: up to Room() of them may be made there, which
  // no stop sees until Added counts them in.
  char* Free() { return bytes_ + used_.load(std::memory_order_relaxed); }
  // The first `size` bytes at Free(), at most Room(), are held; a stop sees
  // them once this returns.
  void Added(size_t size) {
    used_.store(used_.load(std::memory_order_relaxed) + size, std::memory_order_release);
  }
  // The count of bytes held, for an output that makes its texts at Free()
  // and counts them in as Added does.
  std::atomic<size_t>& HeldCount() { return used_; }

  // `write(bytes, offset, written)` writes some of `bytes` at file offset
  // `offset` and gives 0 with `written` set (never 0 bytes on success), or a
  // failure number.

  // The run's write-out: every byte not yet written goes out, then the
  // block starts anew after them. What a failing write did not write is
  // dropped with the rest of the block (the run ends at this step, and a
  // later close does not try it again); the next block starts where the
  // file's bytes end.
  template <typename Write>
  int WriteOut(Write&& write) {
    const int failure = WriteHeld(write);
    StartAnew();
    return failure;
  }

  // A stop's write-out: what is not yet written goes out at its offset; what
  // does not stays held. Nothing to do while the run starts the block anew:
  // by then every byte of it is written (or dropped by a failing run).
  template <typename Write>
  void WriteOutForStop(Write&& write) {
    if (!Take(kStopWriting)) return;
    WriteHeld(write);
    owner_.store(kFree, std::memory_order_release);
  }

 private:
  enum Owner : int { kFree, kRunStarting, kStopWriting };

  template <typename Write>
  int WriteHeld(Write& write) {
    for (;;) {
      const size_t from = written_.load(std::memory_order_acquire);
      const size_t to = used_.load(std::memory_order_acquire);
      if (from >= to) return 0;
      size_t done = 0;
      const int failure = write(std::string_view(bytes_ + from, to - from), start_ + from, done);
      if (failure != 0) return failure;
      if (done == 0 || done > to - from) return kReportOtherFailure;  // it would never end
      CountWritten(from + done);
    }
  }

  // Marks the block written up to `end` from its start, unless a write
  // meanwhile counted more.
  void CountWritten(size_t end);
  // The run's: waits for a stop that is writing (on Windows it runs beside
  // the run; a signal handler never leaves the run waiting), then empties
  // the block and moves its offset past what was written.
  void StartAnew();
  bool Take(Owner owner);

  std::atomic<int> owner_{kFree};
  std::atomic<size_t> used_{0};
  std::atomic<size_t> written_{0};  // from the start of the block
  // The file offset of the block's first byte: changed only by the run
  // while it owns the block, read by a stop only while it owns the block.
  uint64_t start_ = 0;
  char bytes_[kCapacity];

  static_assert(std::atomic<int>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free,
                "a signal handler may use only lock-free atomics");
};

}  // namespace rolstat
