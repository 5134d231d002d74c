#include "platform/windows/windows_window_hold.h"

#include <windows.h>

#include <tlhelp32.h>

namespace rolstat {
namespace {

// The process that started this one is the desktop's shell, Explorer, by
// the name of its program in a snapshot of the processes.
bool StartedByDesktopShell() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  const DWORD self = GetCurrentProcessId();
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && parent == 0;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  bool shell = false;
  for (BOOL more = parent != 0 && Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == parent) {
      shell = CompareStringOrdinal(entry.szExeFile, -1, L"explorer.exe", -1, TRUE) == CSTR_EQUAL;
      break;
    }
  }
  CloseHandle(snapshot);
  return shell;
}

}  // namespace

bool HoldsWindow(const HoldFacts& facts) {
  return facts.console_run && facts.console_processes == 1 && facts.started_by_desktop_shell &&
         facts.window_visible && !facts.in_job;
}

HoldFacts HostHoldFacts(bool console_run) {
  HoldFacts facts;
  facts.console_run = console_run;
  // Room for one id: the count comes back all the same when there are more.
  DWORD ids[1];
  facts.console_processes = GetConsoleProcessList(ids, 1);
  facts.started_by_desktop_shell = StartedByDesktopShell();
  const HWND window = GetConsoleWindow();
  facts.window_visible = window != nullptr && IsWindowVisible(window);
  BOOL in_job = TRUE;
  facts.in_job = !IsProcessInJob(GetCurrentProcess(), nullptr, &in_job) || in_job;
  return facts;
}

bool HoldOwnWindow(const HoldFacts& facts, Keyboard& keyboard, TextOutput& out,
                   const std::function<void()>& forget_typed) {
  if (!HoldsWindow(facts)) return false;
  out.Write(kHoldQuestion);
  if (forget_typed) forget_typed();
  keyboard.ReadKey();
  return true;
}

}  // namespace rolstat
