#pragma once
// The data files a host side holds open, by the 16-bit handle the file layer
// knows them by, each with the host's own handle and the window its reads go
// through (read_ahead.h). Both hosts keep their open files in one of these,
// so that a handle this object did not open is never used or closed.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/common/read_ahead.h"
#include "platform/dos_error_code.h"

namespace rolstat {

template <typename HostHandle>
class OpenFileTable {
 public:
  struct OpenFile {
    HostHandle host;
    ReadAhead reads;
  };

  // The file open under `handle`; null when none is.
  OpenFile* Find(uint16_t handle) {
    auto found = files_.find(handle);
    return found == files_.end() ? nullptr : &found->second;
  }

  // FileSystem::Read of the file under `handle` through its window, over
  // `HostRead`, the host's PositionedRead made from its own handle;
  // kDosInvalidHandle when no file is open under it.
  template <typename HostRead>
  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return kDosInvalidHandle;
    HostRead host(file->host);
    return file->reads.Read(host, position, count, most, scratch, got);
  }

  // The smallest handle not in use, never 0 (which means "not open");
  // nothing when all 65,535 are taken.
  std::optional<uint16_t> FreeHandle() const {
    uint16_t handle = 1;
    for (const auto& [used, file] : files_) {
      if (used != handle) break;
      ++handle;
    }
    if (handle == 0) return std::nullopt;
    return handle;
  }

  // Holds `host` under `handle`, which is not 0 and not in use, with a window
  // of its own (on the memory a closed file's window left, if any).
  void Add(uint16_t handle, HostHandle host) {
    files_[handle] = OpenFile{host, ReadAhead(std::move(spare_))};
    spare_ = {};
  }

  // Forgets the file under `handle` and gives its host handle, for the host
  // to close; nothing when no file is open under it.
  std::optional<HostHandle> Remove(uint16_t handle) {
    auto found = files_.find(handle);
    if (found == files_.end()) return std::nullopt;
    const HostHandle host = found->second.host;
    // The scans read one large file after another, the first while another
    // file is open too: its window is kept for the next one. The file closed
    // while no other is open gives its memory back, so that the run's end
    // does not hold a megabyte it no longer reads into.
    ReadAhead::Spare window = found->second.reads.GiveUpWindow();
    if (files_.size() > 1 && window.bytes) spare_ = std::move(window);
    files_.erase(found);
    return host;
  }

  // For tests only: whether a closed file's window is kept for the next.
  bool KeepsAWindow() const { return spare_.bytes != nullptr; }

  // Calls `close` with every host handle still held: for the host side's
  // destructor.
  template <typename Close>
  void CloseAll(Close&& close) {
    for (const auto& [handle, file] : files_) close(file.host);
    files_.clear();
  }

 private:
  std::map<uint16_t, OpenFile> files_;
  ReadAhead::Spare spare_;
};

}  // namespace rolstat
