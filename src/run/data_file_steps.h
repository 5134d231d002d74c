#pragma once
// The data-file steps every reader repeats: open, read a record, close. A
// non-zero ErrorCode from any of them ends the run through FileErrorExit.

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console.h"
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
// preceded by SizeAndRewind. With `most` above 1, the whole records of
// `size` bytes after it too, as many as the host holds at hand, up to
// `most` in all (TransferAt), leaving everything as the last one's read
// would. Returns where the first lies and how many whole records came (0
// when the read fell short).
RecordRun ReadRecords(RunState& state, uint16_t handle, int size, int32_t position, RecordFill fill,
                      int32_t most);

// One record: returns the number of bytes delivered.
inline int ReadRecord(RunState& state, uint16_t handle, int size, int32_t position,
                      RecordFill fill = RecordFill::kBlanks) {
  ReadRecords(state, handle, size, position, fill, 1);
  return state.access.request.Count;
}

// A scan's loop over the open file `handle`: every record of `size` bytes
// from record `first` on (at byte first x size) to the first one cut short,
// given to `take` as its bytes, with a frame offered every kFrameStride
// records (KeepScreenCurrent). The records come in runs, as many at a time
// as the host holds at hand; with `kInBuffer` each one is shown in
// RecordBuffer as it is taken, for decoders that read from there. Every
// record ends as its own read would end it: the buffer, the request, the
// file position, and a position the request's field cannot hold failing
// as that read fails.
template <bool kInBuffer, typename Take>
void ForEachRecord(RunState& state, uint16_t handle, int size, int32_t first, RecordFill fill,
                   Take&& take) {
  const size_t step = static_cast<size_t>(size);
  for (int32_t r = first;;) {
    const RecordRun run =
        ReadRecords(state, handle, size, CheckedMultiply(r, int32_t{size}), fill, INT32_MAX);
    if (run.records == 0) return;
    const uint8_t* record = run.first;
    // In pieces that end where a frame is due.
    for (unsigned left = static_cast<unsigned>(run.records); left > 0;) {
      const unsigned piece = std::min(left, RecordsBeforeFrame(state.console));
      // A piece holds a record at least; runs of records of no bytes hold one.
      const uint8_t* const end = record + piece * step;
      do {
        if constexpr (kInBuffer) state.access.buffer.View(record, step);
        take(record);
        record += step;
      } while (record != end);
      left -= piece;
      KeepScreenCurrent(state.console, piece);
    }
    r = CheckedAdd(r, run.records);
  }
}

// Closes the file when `handle` is not 0, then resets it to 0.
void CloseDataFile(RunState& state, uint16_t& handle);

// True when CountMatches finds an entry of that name.
bool DataFileExists(RunState& state, const std::string& name);

}  // namespace rolstat
