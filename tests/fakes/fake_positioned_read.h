#pragma once
// A file of the fake file system as a host side's positioned read sees it,
// for the layer built on that read (read_ahead.h). Each ReadAt is one Read
// of the fake at an explicit position, so it is logged and counted there
// and can be made to fail there (FailOperation, FailFirst). On top come the
// faults of real disks and network file systems: a bad byte, and
// deliveries shorter than asked.

#include <cstdint>
#include <vector>

#include "fakes/fake_file_system.h"
#include "platform/positioned_read.h"

namespace rolstat {

class FakePositionedRead : public PositionedRead {
 public:
  FakePositionedRead(FakeFileSystem& files, uint16_t handle) : files_(files), handle_(handle) {}

  // The byte at `offset` cannot be read, as on a bad sector. A call whose
  // span holds it delivers the bytes before it when there are any (as a
  // POSIX host does), otherwise fails with `code`; with `whole_call` it
  // fails whenever its span holds the byte (as a host does that fails the
  // whole transfer).
  void SetBadByte(int64_t offset, int code, bool whole_call);
  // Call k delivers at most limits[k % size] bytes, as reads interrupted by
  // a signal or served by a network file system do; every limit is at
  // least 1. Empty: no limit.
  void LimitDeliveries(std::vector<size_t> limits) { limits_ = std::move(limits); }

  // Calls made so far, and how many of them failed on the bad byte.
  int Calls() const { return calls_; }
  int BadByteFailures() const { return bad_byte_failures_; }

  int ReadAt(int64_t offset, uint8_t* buffer, size_t count, size_t& got) override;

 private:
  FakeFileSystem& files_;
  uint16_t handle_;
  int64_t bad_byte_ = -1;
  int bad_code_ = 0;
  bool whole_call_ = false;
  std::vector<size_t> limits_;
  int calls_ = 0;
  int bad_byte_failures_ = 0;
};

}  // namespace rolstat
