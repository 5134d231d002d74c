#pragma once
// A bounded read-ahead window over one open data file, beneath the file
// layer: the scans read record after record, and one host call per record
// costs far more than the work done on it. Every host side keeps one of
// these per open file, with the file's position, and serves FileSystem::Read
// from it.
//
// What the program sees never depends on the window:
// - Bytes are served from memory only when the last fill delivered all of
//   them; a read that reaches past what that fill returned goes to the file
//   again, so a file that grows while it is scanned is seen as it is seen
//   with one read per record.
// - A fill that fails is never the read's outcome: the read is then made
//   exactly as asked, and only that read's code goes up. The rest of the
//   failed fill's span is read exactly too, so that a bad spot is not met
//   again at every record on the way to it.
// - Short deliveries are continued (ReadFully) on both paths.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/common/positioned_read.h"
#include "platform/file_system.h"

namespace rolstat {

class ReadAhead {
 public:
  // Bytes asked for by each fill.
  static constexpr size_t kWindowSize = 1024 * 1024;
  // Bytes of a memory page, which is also the file system's: see lead_.
  static constexpr size_t kPage = 4096;

  // A window's memory, kept when its file closes for the next file to
  // fill: its pages were handed to the process once already, and a fresh
  // megabyte costs about what copying five out of the file cache does.
  struct Spare {
    struct Free {
      void operator()(uint8_t* bytes) const { ::operator delete (bytes, std::align_val_t{kPage}); }
    };
    std::unique_ptr<uint8_t[], Free> bytes;
    size_t window_size = 0;  // of the window it was allocated for
  };

  ReadAhead() = default;
  explicit ReadAhead(size_t window_size) : window_size_(window_size) {}
  // A window of the default size on `spare`'s memory, if it was one of
  // that size.
  explicit ReadAhead(Spare&& spare) {
    if (spare.window_size == window_size_) window_ = std::move(spare.bytes);
  }

  // The window's memory, for another ReadAhead; this one is left without
  // (and allocates again should it fill again).
  Spare GiveUpWindow() {
    filled_ = 0;
    return {std::move(window_), window_size_};
  }

  // FileSystem::Read over `file`: `count` bytes at `offset` (the file
  // position when negative), and with `most` above 1 the whole records of
  // `count` bytes after them that the window holds, up to `most` in all.
  // Bytes the window holds are shown where they lie; others are copied
  // into `scratch`. Returns 0, or the code of the exact read that failed. A
  // window belongs to one open file: pass the same file on every call.
  int Read(PositionedRead& file, int64_t offset, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) {
    if (offset < 0) offset = position_;
    // Inline: this is the path of nearly every record.
    const size_t held = HeldFrom(offset);
    if (count == 0 || held < count) return ReadFromFile(file, offset, count, most, scratch, got);
    const size_t records = held / count < most ? held / count : most;
    return Deliver(offset, count * (records > 0 ? records : 1), got);
  }

  // After SizeAndRewind: the position is 0 and what follows is read from
  // the file as it now is.
  void Rewind() {
    position_ = 0;
    filled_ = 0;
  }

 private:
  // The bytes the last fill delivered from `offset` on; 0 when none.
  size_t HeldFrom(int64_t offset) const {
    if (offset < start_) return 0;
    const uint64_t skip = static_cast<uint64_t>(offset - start_);
    return skip < filled_ ? filled_ - static_cast<size_t>(skip) : 0;
  }
  // `size` bytes at `offset`, which the window holds.
  int Deliver(int64_t offset, size_t size, ReadBytes& got) {
    got = {window_.get() + lead_ + (offset - start_), size};
    position_ = offset + static_cast<int64_t>(size);
    return 0;
  }
  bool ReadsExactly(int64_t offset, size_t count) const;
  // A read the window does not hold: a fill at `offset`, or the read as
  // asked into `scratch`.
  int ReadFromFile(PositionedRead& file, int64_t offset, size_t count, size_t most,
                   uint8_t* scratch, ReadBytes& got);

  size_t window_size_ = kWindowSize;
  // Page-aligned, allocated by the first fill and never cleared: only what
  // a fill delivered is ever read from it.
  std::unique_ptr<uint8_t[], Spare::Free> window_;
  // A fill's bytes start `lead_` bytes in, at the same place within a page
  // as in the file: some processors copy many times slower between
  // addresses a few bytes apart modulo a page, and the host's copy out of
  // its file cache goes page by page.
  size_t lead_ = 0;
  int64_t start_ = 0;  // the file offset of the last fill
  size_t filled_ = 0;  // bytes the last fill delivered
  // Where a read at the current position starts.
  int64_t position_ = 0;
  // After a failed fill: reads starting in [exact_from_, exact_until_) go
  // straight to the file.
  int64_t exact_from_ = 0;
  int64_t exact_until_ = 0;
};

}  // namespace rolstat
