#pragma once
// The data-file steps every reader repeats: open, read a record, close. A
// non-zero ErrorCode from any of them ends the run through FileErrorExit.

#include <cstdint>
#include <string>
#include <utility>

#include "data/file_request.h"
#include "errors/failure.h"
#include "run/run_state.h"

namespace rolstat {

// Opens `name` (a DOS-style name) read-only with ReadOpenMode into `handle`.
void OpenDataFile(RunState& state, const std::string& name, uint16_t& handle);

// What a read leaves of RecordBuffer's bytes that it does not deliver.
enum class RecordFill {
  // RecordBuffer ends up as if it had been made `size` blanks first: exactly
  // `size` bytes, those not delivered blank.
  kBlanks,
  // The record is read over the one before it: the buffer keeps its size
  // and every byte the read does not deliver (the user scan sizes its
  // buffer once, then reads record after record into it).
  kOverPrevious,
};

// Reads `size` bytes at byte `position` into RecordBuffer; a read at 0 is
// preceded by SizeAndRewind. Returns the number of bytes delivered.
int ReadRecord(RunState& state, uint16_t handle, int size, int32_t position,
               RecordFill fill = RecordFill::kBlanks);

// ReadRecord for a scan through one open file: the same outcome at every
// read, with each record the host's read-ahead window holds whole taken
// from it directly (ScanFile), without the file layer's call on the host.
class RecordReader {
 public:
  RecordReader(RunState& state, uint16_t handle)
      : state_(state), handle_(handle), file_(state.access, handle) {}

  int Read(int size, int32_t position, RecordFill fill = RecordFill::kBlanks) {
    if (Whole(size, fill) && file_.ReadHeld(position, static_cast<uint16_t>(size))) return size;
    return ReadRecord(state_, handle_, size, position, fill);
  }

  // A scan's run of records: the whole records of `size` bytes the window
  // holds from `position` on, at most `most` (ScanFile::HeldRecords). The
  // scan takes them from where they lie, then calls Took with the last
  // one's position, which leaves the buffer, the request and the file as
  // reading them one by one would have. Where the window holds no whole
  // record there, Read is the way.
  ScanFile::HeldRun Held(int size, int32_t position, int32_t most,
                         RecordFill fill = RecordFill::kBlanks) const {
    if (!Whole(size, fill) || most <= 0) return {nullptr, 0};
    return file_.HeldRecords(position, static_cast<uint16_t>(size), most);
  }
  void Took(int size, int32_t last_position) {
    file_.TakeHeld(last_position, static_cast<uint16_t>(size));
  }

  // A scan's loop: every record of `size` bytes from record `first` on (at
  // byte first × size) to the first one cut short, given to `take` as its
  // bytes. Runs the window holds are taken where they lie, each record of a
  // run shown in the buffer too when `kInBuffer` (for decoders that read
  // from there); any other record is one Read into the buffer. A run stops
  // at the last record whose position the 32-bit Position field holds, so
  // the one past it fails as its single read would.
  template <bool kInBuffer, typename Take>
  void ForEachRecord(int size, int32_t first, RecordFill fill, Take&& take) {
    const int32_t last = size > 0 ? INT32_MAX / size : 0;
    const size_t step = static_cast<size_t>(size);
    for (int32_t r = first;;) {
      const int32_t position = CheckedMultiply(r, int32_t{size});
      const ScanFile::HeldRun run = Held(size, position, last - r + 1, fill);
      if (run.records > 0) {
        Took(size, position + (run.records - 1) * size);
        const uint8_t* const end = run.first + static_cast<size_t>(run.records) * step;
        for (const uint8_t* record = run.first; record != end; record += step) {
          if constexpr (kInBuffer) state_.access.buffer.View(record, step);
          take(record);
        }
        r += run.records;  // at most `last` + 1
        continue;
      }
      if (Read(size, position, fill) < size) return;
      take(std::as_const(state_.access.buffer).data());
      r = CheckedAdd(r, 1);
    }
  }

 private:
  // Whether a record of `size` bytes may be taken whole from the window.
  // Read over the previous record, only when that one was as long:
  // TransferAt never reads past the buffer.
  bool Whole(int size, RecordFill fill) const {
    return size > 0 && size <= UINT16_MAX &&
           (fill == RecordFill::kBlanks ||
            state_.access.buffer.size() == static_cast<size_t>(size));
  }

  RunState& state_;
  uint16_t handle_;
  ScanFile file_;
};

// Closes the file when `handle` is not 0, then resets it to 0.
void CloseDataFile(RunState& state, uint16_t& handle);

// True when CountMatches finds an entry of that name.
bool DataFileExists(RunState& state, const std::string& name);

}  // namespace rolstat
