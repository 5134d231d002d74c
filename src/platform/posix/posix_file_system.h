#pragma once
// The host's files beneath the data-file layer. Files are opened read-only
// and never locked, so the board may keep reading and writing them; reads
// go through a read-ahead window per file over pread (read_ahead.h). A
// device fault cannot prompt anyone here: it arrives as EIO and becomes
// code 339.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/open_file_table.h"
#include "platform/file_system.h"

namespace rolstat {

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() = default;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;
  // Closes whatever is still open.
  ~PosixFileSystem() override;

  EntryKind Kind(const std::string& path) override;
  std::vector<std::string> List(const std::string& path) override;
  std::string CurrentDirectory() override;

  // 258 when only the file is missing, 259 when its directory is; a name
  // that is not a regular file (a directory, a device, a pipe) is 261.
  int Open(const std::string& path, uint16_t& handle) override;
  int SizeAndRewind(uint16_t handle, int64_t& size) override;
  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) override;
  // Only handles opened here are closed; any other is 262, so that a stray
  // handle can never close the terminal's descriptors.
  int Close(uint16_t handle) override;

 private:
  // Every file this object opened; the handle is the descriptor.
  using Files = OpenFileTable<int>;
  Files files_;
};

}  // namespace rolstat
