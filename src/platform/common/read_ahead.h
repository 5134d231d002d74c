#pragma once
// A bounded read-ahead window over one open data file, beneath the file
// layer: the scans read record after record, and one host call per record
// costs far more than the work done on it. Every host side keeps one window
// per open file and reads through it.
//
// What the program sees never depends on the window:
// - A read is served from memory only when the last fill delivered all of
//   it; a read that reaches past what that fill returned goes to the file
//   again, so a file that grows while it is scanned is seen as it is seen
//   with one read per record.
// - A fill that fails is never the read's outcome: the read is then made
//   exactly as asked, and only that read's code goes up. The rest of the
//   failed fill's span is read exactly too, so that a bad spot is not met
//   again at every record on the way to it.
// - Short deliveries are continued (ReadFully) on both paths.
//
// The layers above see a window only as the seam's FileWindow, which
// WindowedFile keeps current.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "platform/common/positioned_read.h"
#include "platform/file_system.h"

namespace rolstat {

class ReadAhead {
 public:
  // Bytes asked for by each fill.
  static constexpr size_t kWindowSize = 256 * 1024;

  ReadAhead() = default;
  explicit ReadAhead(size_t window_size) : window_size_(window_size) {}

  // `count` bytes at `offset` of `file` into `buffer`, as ReadFully gives
  // them: `got` falls short of `count` only at the end of the file. Returns
  // 0, or the code of the exact read that failed. A window belongs to one
  // open file: pass the same file on every call.
  int Read(PositionedRead& file, int64_t offset, uint8_t* buffer, size_t count, size_t& got) {
    // Inline: this is the path of nearly every record.
    if (const uint8_t* held = Held(offset, count)) {
      std::memcpy(buffer, held, count);
      got = count;
      return 0;
    }
    return ReadFromFile(file, offset, buffer, count, got);
  }

  // Where the window holds all `count` bytes at `offset` (count > 0) as the
  // last fill delivered them, so that a Read of them would only copy them:
  // valid until the next Read, Drop or the window's end. Null otherwise.
  const uint8_t* Held(int64_t offset, size_t count) const {
    if (count == 0 || !Holds(offset, count)) return nullptr;
    return window_.get() + lead_ + (offset - start_);
  }

  // Forgets the bytes read ahead: the next read goes to the file.
  void Drop() { filled_ = 0; }

  // What the last fill delivered, for FileWindow: its first byte (null
  // before the first fill), its file offset and its length.
  const uint8_t* FillBytes() const { return window_ ? window_.get() + lead_ : nullptr; }
  int64_t FillStart() const { return start_; }
  size_t FillCount() const { return filled_; }

 private:
  // Bytes of a memory page, which is also the file system's: see lead_.
  static constexpr size_t kPage = 4096;

  struct Free {
    void operator()(uint8_t* bytes) const { ::operator delete (bytes, std::align_val_t{kPage}); }
  };

  // The last fill delivered all of it.
  bool Holds(int64_t offset, size_t count) const {
    if (offset < start_) return false;
    const uint64_t skip = static_cast<uint64_t>(offset - start_);
    return skip <= filled_ && count <= filled_ - skip;
  }
  bool ReadsExactly(int64_t offset, size_t count) const;
  // A read the window does not hold: a fill, or the read as asked.
  int ReadFromFile(PositionedRead& file, int64_t offset, uint8_t* buffer, size_t count,
                   size_t& got);

  size_t window_size_ = kWindowSize;
  // Page-aligned, allocated by the first fill and never cleared: only what
  // a fill delivered is ever read from it.
  std::unique_ptr<uint8_t[], Free> window_;
  // A fill's bytes start `lead_` bytes in, at the same place within a page
  // as in the file: some processors copy many times slower between
  // addresses a few bytes apart modulo a page, and the host's copy out of
  // its file cache goes page by page.
  size_t lead_ = 0;
  int64_t start_ = 0;  // the file offset of the last fill
  size_t filled_ = 0;  // bytes the last fill delivered
  // After a failed fill: reads starting in [exact_from_, exact_until_) go
  // straight to the file.
  int64_t exact_from_ = 0;
  int64_t exact_until_ = 0;
};

// What a host side keeps for one open data file besides its own handle:
// the file's window, and the FileWindow the layers above read it through
// (where a read "at the current position" starts, what the window holds).
// Every host reads its data files through one of these.
struct WindowedFile : FileWindow {
  ReadAhead window;

  WindowedFile() = default;
  explicit WindowedFile(ReadAhead ahead) : window(std::move(ahead)) {}

  // FileSystem::Read over `host`; `at` is negative for the current position.
  int Read(PositionedRead& host, int64_t at, uint8_t* buffer, size_t count, size_t& got) {
    if (at < 0) at = position;
    const int code = window.Read(host, at, buffer, count, got);
    if (code == 0) position = at + static_cast<int64_t>(got);
    Publish();
    return code;
  }
  // After SizeAndRewind: what follows is read from the file as it now is.
  void Rewind() {
    position = 0;
    window.Drop();
    Publish();
  }

 private:
  void Publish() {
    bytes = window.FillBytes();
    start = window.FillStart();
    filled = window.FillCount();
  }
};

}  // namespace rolstat
