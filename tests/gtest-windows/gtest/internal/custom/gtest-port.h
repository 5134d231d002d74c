// GoogleTest as the Windows test builds have it: without its thread-safety
// machinery. This folder comes before GoogleTest's own headers in those
// builds (tests/CMakeLists.txt), so this file stands in for the empty
// customisation header GoogleTest ships, in GoogleTest itself and in every
// test.
//
// Made thread-safe on Windows, GoogleTest gives every thread that first sets
// a SCOPED_TRACE or reports a failure a watcher thread of its own, which
// frees that thread's values when it ends. A test that does so and ends at
// once ends its process while the watcher is still starting, and Wine's
// 32-bit side kills a process that ends so with SIGSEGV, after every test
// has passed. No Windows test uses GoogleTest from more than one thread at a
// time: built without threads, its locks do nothing, its per-thread values
// are plain ones, and it starts no thread.

#ifndef ROLSTAT_TESTS_GTEST_WINDOWS_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
#define ROLSTAT_TESTS_GTEST_WINDOWS_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_

#define GTEST_IS_THREADSAFE 0

#ifdef _WIN32
namespace testing::internal {

// The owner of a Windows handle, which GoogleTest's death tests use but
// GoogleTest declares only where it is thread-safe (auto_handle.cc defines
// it). A handle is a void* (HANDLE), as GoogleTest's own declaration has it,
// so that no test sees <windows.h> through GoogleTest.
class AutoHandle {
 public:
  typedef void* Handle;
  AutoHandle();
  explicit AutoHandle(Handle handle);
  ~AutoHandle();
  AutoHandle(const AutoHandle&) = delete;
  AutoHandle& operator=(const AutoHandle&) = delete;

  Handle Get() const;
  void Reset();
  void Reset(Handle handle);

 private:
  bool IsCloseable() const;

  Handle handle_;
};

}  // namespace testing::internal
#endif  // _WIN32

#endif  // ROLSTAT_TESTS_GTEST_WINDOWS_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
