/*
 * Gives each open handle its own faulty host read, read-ahead window and position, kept in `open_`
 * from Open to Close. Read goes through the window or straight to ReadFully, as `reads_` chooses.
 * Faults are copied in at Open, so they must be set before the file is opened.
 */
#include "support/host_read_files.h"

#include "platform/dos_error_code.h"

namespace rolstat {

void HostReadFiles::SetBadByte(const std::string& path, int64_t offset, int code, bool whole_call) {
  bad_path_ = path;
  bad_byte_ = offset;
  bad_code_ = code;
  whole_call_ = whole_call;
}

int HostReadFiles::Open(const std::string& path, uint16_t& handle) {
  const int code = files_.Open(path, handle);
  if (code != 0) return code;
  auto file = std::make_unique<OpenFile>(files_, handle, window_size_);
  // Compares the path the fake holds for the handle, not the one passed in.
  if (files_.PathOf(handle) == bad_path_) file->host.SetBadByte(bad_byte_, bad_code_, whole_call_);
  file->host.LimitDeliveries(limits_);
  open_[handle] = std::move(file);
  return 0;
}

int HostReadFiles::SizeAndRewind(uint16_t handle, int64_t& size) {
  const int code = files_.SizeAndRewind(handle, size);
  auto found = open_.find(handle);
  if (code == 0 && found != open_.end()) {
    // Both ways of reading start over, but only when the fake's own rewind succeeded.
    found->second->reads.Rewind();
    found->second->position = 0;
  }
  return code;
}

int HostReadFiles::Read(uint16_t handle, int64_t position, size_t count, size_t most,
                        uint8_t* scratch, ReadBytes& got) {
  auto found = open_.find(handle);
  if (found == open_.end()) return kDosInvalidHandle;
  OpenFile& file = *found->second;
  if (reads_ == Reads::kWindowed) {
    return file.reads.Read(file.host, position, count, most, scratch, got);
  }
  // A negative position means on from where the last read ended; a failed read leaves that place
  // unmoved.
  const int64_t at = position < 0 ? file.position : position;
  size_t delivered = 0;
  const int code = ReadFully(file.host, at, scratch, count, delivered);
  if (code != 0) return code;
  got = {scratch, delivered};
  file.position = at + static_cast<int64_t>(delivered);
  return 0;
}

int HostReadFiles::Close(uint16_t handle) {
  open_.erase(handle);
  return files_.Close(handle);
}

}  // namespace rolstat
