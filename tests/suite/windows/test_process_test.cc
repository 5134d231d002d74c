// The Windows test processes themselves, as Wine runs them: GoogleTest
// starts no thread of its own (one still starting when a test process ends
// makes Wine's 32-bit side kill the process), and the process is started by
// Wine's loader itself, not handed on to Wine's start program, whose launch
// of it fails now and then on a loaded machine.

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace rolstat {
namespace {

// The ids of this process's threads.
std::set<DWORD> ThreadsOfThisProcess() {
  std::set<DWORD> ids;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "no thread snapshot: error " << GetLastError();
    return ids;
  }
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return ids;
}

// Every process now running: its id, its parent's and its program's name.
std::vector<PROCESSENTRY32W> Processes() {
  std::vector<PROCESSENTRY32W> processes;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "no process snapshot: error " << GetLastError();
    return processes;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    processes.push_back(entry);
  }
  CloseHandle(snapshot);
  return processes;
}

// A thread of its own, which has set no trace and reported no failure yet:
// GoogleTest made thread-safe starts its watcher at a thread's first.
TEST(WindowsTestProcess, GoogleTestStartsNoThreadForATraceOrAFailure) {
  std::set<DWORD> before;
  std::set<DWORD> after;
  std::thread([&] {
    before = ThreadsOfThisProcess();
    {
      SCOPED_TRACE("a trace");
      EXPECT_NONFATAL_FAILURE(ADD_FAILURE() << "a failure", "a failure");
    }
    after = ThreadsOfThisProcess();
  }).join();
  ASSERT_FALSE(before.empty());
  std::vector<DWORD> started;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(started));
  EXPECT_TRUE(started.empty())
      << started.size()
      << " thread(s) started by a trace and a failure: GoogleTest is built thread-safe";
}

TEST(WindowsTestProcess, IsNotStartedThroughWinesStartProgram) {
  const std::vector<PROCESSENTRY32W> processes = Processes();
  const auto self = std::find_if(processes.begin(), processes.end(), [](const PROCESSENTRY32W& p) {
    return p.th32ProcessID == GetCurrentProcessId();
  });
  ASSERT_NE(self, processes.end()) << "this process is not in the snapshot";
  for (const PROCESSENTRY32W& p : processes) {
    if (p.th32ProcessID != self->th32ParentProcessID) continue;
    EXPECT_NE(_wcsicmp(p.szExeFile, L"start.exe"), 0)
        << "started by start.exe: a 64-bit test runs under the 32-bit loader (run it with wine64)";
  }
}

}  // namespace
}  // namespace rolstat
