// The Windows handle owner of GoogleTest's death tests, built into GoogleTest
// where it is built without threads (gtest/internal/custom/gtest-port.h).

#include <windows.h>

#include "gtest/internal/gtest-port.h"

namespace testing::internal {

AutoHandle::AutoHandle() : handle_(INVALID_HANDLE_VALUE) {}

AutoHandle::AutoHandle(Handle handle) : handle_(handle) {}

AutoHandle::~AutoHandle() { Reset(); }

AutoHandle::Handle AutoHandle::Get() const { return handle_; }

void AutoHandle::Reset() { Reset(INVALID_HANDLE_VALUE); }

void AutoHandle::Reset(Handle handle) {
  GTEST_CHECK_(handle_ != handle || !IsCloseable())
      << "a handle reset to itself would be closed while in use";
  if (handle_ == handle) return;
  if (IsCloseable()) ::CloseHandle(handle_);
  handle_ = handle;
}

// Windows calls give either of two values for no handle.
bool AutoHandle::IsCloseable() const {
  return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
}

}  // namespace testing::internal
