// Opening, sizing, reading and closing data files. Data files are the
// board's: this layer only ever reads them, so every way of creating or
// writing one is refused with "access denied" (261) rather than carried out.

#include "data/file_request.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/dos_error_code.h"

namespace rolstat {

uint16_t GetSystemVersion() { return 500; }

void OpenOrClose(FileAccess& access, uint16_t& handle) {
  FileRequest& request = access.request;
  access.buffer.Own();  // a close ends the file's window
  if (request.Name.empty()) {
    request.ErrorCode = static_cast<uint16_t>(access.files.Close(handle));
    return;
  }
  switch (request.Operation) {
    case kOpenExisting:
    case 2: {  // the same open
      // Both open modes are read-only without locks on this host, so `Mode`
      // asks for nothing that is not already given.
      uint16_t opened = 0;
      int code = access.files.Open(access.names.HostPathOf(request.Name), opened);
      if (code == 0) handle = opened;
      request.ErrorCode = static_cast<uint16_t>(code);
      return;
    }
    case 1:  // create or empty
    case 3:  // open to append
      request.ErrorCode = kDosAccessDenied;
      return;
    default:
      request.ErrorCode = 1;
      return;
  }
}

void SizeAndRewind(FileAccess& access, uint16_t handle) {
  int64_t size = access.request.Size;
  access.buffer.Own();  // a rewind forgets the window's bytes
  int code = access.files.SizeAndRewind(handle, size);
  // A length beyond what the field holds cannot occur on a board's disk;
  // the field keeps the largest value rather than a wrong one.
  access.request.Size =
      static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
  access.request.ErrorCode = static_cast<uint16_t>(code);
}

RecordRun TransferAt(FileAccess& access, uint16_t handle, int32_t most) {
  FileRequest& request = access.request;
  RecordBuffer& buffer = access.buffer;
  switch (request.Operation) {
    case kTransferRead:
      break;
    case 1:   // write
    case 10:  // headed read
    case 11:  // headed write
      request.ErrorCode = kDosAccessDenied;
      return {};
    default:
      request.ErrorCode = 3;
      return {};
  }
  if (request.Position < 0) {
    request.ErrorCode = kDosGeneralFailure;  // what the host says to a negative offset
    return {};
  }
  // Position 0 reads where the file stands; never past the buffer's end.
  const int64_t position = request.Position == 0 ? -1 : request.Position;
  const size_t count = std::min<size_t>(request.Count, buffer.size());
  // Runs only of records that fill the buffer, which each one replaces,
  // from a position of their own.
  if (count == 0 || count != buffer.size() || position < 0 || most < 1) {
    most = 1;
  } else {
    // Never past the last record whose position the field holds.
    most =
        std::min<int64_t>(most, (INT32_MAX - request.Position) / static_cast<int64_t>(count) + 1);
  }
  // The bytes a short read leaves are the buffer's, and the read may move
  // the host's bytes a view shows: the buffer takes its bytes over first.
  uint8_t* const scratch = buffer.Own();
  ReadBytes got;
  const int code =
      access.files.Read(handle, position, count, static_cast<size_t>(most), scratch, got);
  request.ErrorCode = static_cast<uint16_t>(code);
  if (code != 0) return {};
  // A read of nothing is whole.
  const size_t records = count == 0 ? 1 : got.size / count;
  if (records == 0 || (got.data != scratch && count != buffer.size())) {
    // Short, or one record into a longer buffer: the bytes go into its own.
    if (got.data != scratch) std::copy_n(got.data, got.size, scratch);
    request.Count = static_cast<uint16_t>(got.size);
    return {scratch, static_cast<int32_t>(records)};
  }
  // Whole records; the buffer shows the last where it lies.
  const size_t before_last = got.size - count;
  request.Count = static_cast<uint16_t>(count);
  request.Position += static_cast<int32_t>(before_last);
  if (got.data != scratch) buffer.View(got.data + before_last, count);
  return {got.data, static_cast<int32_t>(records)};
}

uint16_t CloseHandle(FileAccess& access, uint16_t handle) {
  access.buffer.Own();
  return static_cast<uint16_t>(access.files.Close(handle));
}

}  // namespace rolstat
