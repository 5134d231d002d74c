#pragma once

#include <string>

#include "platform/report_output.h"

namespace rolstat {

// An in-memory report that keeps the bytes written and can be told to fail.
class FakeReportOutput final : public ReportOutput {
 public:
  int Create(const std::string& name) override;
  int Write(std::string_view bytes) override;
  int Flush() override { return 0; }
  int Close() override;
  bool IsOpen() const override { return open_; }
  int ConfirmName() override { return open_ ? confirm_failure_ : kReportOtherFailure; }
  bool InUse() const override { return in_use_; }

  // Create fails with `failure_number`; `in_use` says the refusal is
  // another program's.
  void FailCreate(int failure_number, bool in_use = false) {
    create_failure_ = failure_number;
    in_use_ = in_use;
  }
  // The name is found to stand for another file, or looking fails.
  void FailConfirm(int failure_number) { confirm_failure_ = failure_number; }
  // Only `capacity` bytes fit; a write beyond them keeps what fits and fails.
  void LimitSpace(size_t capacity, int failure_number) {
    capacity_ = capacity;
    space_failure_ = failure_number;
  }

  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }
  bool created() const { return created_; }

 private:
  // A text made in place: in a spare, then written as Write would.
  char* ReserveElsewhere(size_t) override { return spare_; }
  int CommitElsewhere(size_t made) override { return Write(std::string_view(spare_, made)); }

  char spare_[kMostReserved];
  std::string name_;
  std::string bytes_;
  bool open_ = false;
  bool created_ = false;
  int create_failure_ = 0;
  bool in_use_ = false;
  int confirm_failure_ = 0;
  size_t capacity_ = static_cast<size_t>(-1);
  int space_failure_ = 0;
};

}  // namespace rolstat
