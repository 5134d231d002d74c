#pragma once
// The report's bytes not yet handed to the file: a fixed block that never
// moves, so that a stop (a signal handler, or the console's control thread
// on Windows) can write them out wherever the run happens to be. The run
// appends and writes out; a stop takes what is not yet written. The two
// never write the same bytes: each takes the block for its write, and a
// stop that finds the run writing leaves the bytes to that write (the
// run's write of a regular file completes before a signal handler runs).
// Lock-free, so safe in a signal handler.

#include <atomic>
#include <cstddef>
#include <string_view>

namespace rolstat {

class ReportBuffer {
 public:
  static constexpr size_t kCapacity = 64 * 1024;

  size_t Room() const { return kCapacity - used_.load(std::memory_order_relaxed); }
  // Appends at most Room() bytes; a stop sees them once this returns.
  void Append(std::string_view bytes);

  // The run's write-out: `write` (a callable taking the bytes, giving 0 or a
  // failure number) gets every byte not yet written, if any; then the block
  // is empty, whatever `write` gave. Nothing is written while a stop is
  // writing: the process is ending.
  template <typename Write>
  int WriteOut(Write&& write) {
    if (!Take(kRunWriting)) return 0;
    const size_t from = written_.load(std::memory_order_acquire);
    const size_t to = used_.load(std::memory_order_relaxed);
    const int failure = to > from ? write(std::string_view(bytes_ + from, to - from)) : 0;
    used_.store(0, std::memory_order_relaxed);
    written_.store(0, std::memory_order_relaxed);
    owner_.store(kFree, std::memory_order_release);
    return failure;
  }

  // A stop's write-out, in two steps: TakeForStop gives the bytes not yet
  // written and counts them as written (empty while the run is writing);
  // EndStop hands the block back once they are out.
  std::string_view TakeForStop();
  void EndStop();

 private:
  enum Owner : int { kFree, kRunWriting, kStopWriting };
  bool Take(Owner owner);

  std::atomic<int> owner_{kFree};
  std::atomic<size_t> used_{0};
  std::atomic<size_t> written_{0};  // by a stop, from the start of the block
  char bytes_[kCapacity];

  static_assert(std::atomic<int>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free,
                "a signal handler may use only lock-free atomics");
};

}  // namespace rolstat
