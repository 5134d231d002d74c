#pragma once
// The fake file system beneath the read layer every host side shares: data
// files are read as a host side reads them, through a read-ahead window
// (or, for comparison, by ReadFully alone, one read per record) over a
// FakePositionedRead, with that read's faults. Everything else goes
// straight to the fake.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/fake_positioned_read.h"
#include "platform/common/read_ahead.h"
#include "platform/file_system.h"

namespace rolstat {

class HostReadFiles : public FileSystem {
 public:
  enum class Reads { kWindowed, kOneByOne };
  HostReadFiles(FakeFileSystem& files, Reads reads, size_t window_size = ReadAhead::kWindowSize)
      : files_(files), reads_(reads), window_size_(window_size) {}

  // Every open of the file at `path` has a bad byte (FakePositionedRead).
  void SetBadByte(const std::string& path, int64_t offset, int code, bool whole_call);
  // Every host read of every file is cut as LimitDeliveries says.
  void LimitDeliveries(std::vector<size_t> limits) { limits_ = std::move(limits); }

  EntryKind Kind(const std::string& path) override { return files_.Kind(path); }
  std::vector<std::string> List(const std::string& path) override { return files_.List(path); }
  std::string CurrentDirectory() override { return files_.CurrentDirectory(); }
  int Open(const std::string& path, uint16_t& handle) override;
  int SizeAndRewind(uint16_t handle, int64_t& size) override;
  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) override;
  int Close(uint16_t handle) override;

 private:
  struct OpenFile {
    OpenFile(FakeFileSystem& files, uint16_t handle, size_t window_size)
        : host(files, handle), reads(window_size) {}
    FakePositionedRead host;
    ReadAhead reads;
    int64_t position = 0;  // for reads one by one
  };

  FakeFileSystem& files_;
  Reads reads_;
  size_t window_size_;
  std::string bad_path_;
  int64_t bad_byte_ = -1;
  int bad_code_ = 0;
  bool whole_call_ = false;
  std::vector<size_t> limits_;
  std::map<uint16_t, std::unique_ptr<OpenFile>> open_;
};

}  // namespace rolstat
