#pragma once
// The host's files beneath the data-file layer. Files are opened for reading
// only, sharing reading, writing and deleting with every other program, so
// the board may keep using them and is never locked out; reads go through a
// read-ahead window per file over ReadAt (read_ahead.h). Paths are UTF-8
// (see windows_text.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/open_file_table.h"
#include "platform/file_system.h"

namespace rolstat {

class WindowsFileSystem : public FileSystem {
 public:
  WindowsFileSystem() = default;
  WindowsFileSystem(const WindowsFileSystem&) = delete;
  WindowsFileSystem& operator=(const WindowsFileSystem&) = delete;
  // Closes whatever is still open.
  ~WindowsFileSystem() override;

  EntryKind Kind(const std::string& path) override;
  std::vector<std::string> List(const std::string& path) override;
  std::string CurrentDirectory() override;

  // 258 when only the file is missing, 259 when its directory is (the
  // system tells the two apart); a name that is not a file on a disk (a
  // directory, a device, a pipe) is 261.
  int Open(const std::string& path, uint16_t& handle) override;
  int SizeAndRewind(uint16_t handle, int64_t& size) override;
  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) override;
  // Only handles opened here are closed; any other is 262.
  int Close(uint16_t handle) override;

  // One positioned read of the system's (ReadFile at an offset): it may give
  // fewer bytes than asked before the end of the file, and gives none past
  // it. `file` is a Win32 file handle.
  static int ReadAt(void* file, int64_t position, uint8_t* buffer, size_t count, size_t& got);

 private:
  // Every file this object opened, by its Win32 handle.
  using Files = OpenFileTable<void*>;
  Files open_;
};

}  // namespace rolstat
