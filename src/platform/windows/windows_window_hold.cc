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

// Whether the console's window is shown. The window manager's library is
// loaded only for this, when everything else says a person started the run:
// a program that imports it fails to start where a service's desktop has
// no room left, as a scheduled task's may.
bool ConsoleWindowShown() {
  const HWND window = GetConsoleWindow();
  if (window == nullptr) return false;
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (user32 == nullptr) return false;
  using IsVisible = BOOL(WINAPI*)(HWND);
  const FARPROC found = GetProcAddress(user32, "IsWindowVisible");
  // By way of void (*)(), the one function type any other converts to.
  const bool shown =
      found != nullptr && reinterpret_cast<IsVisible>(reinterpret_cast<void (*)()>(found))(window);
  FreeLibrary(user32);
  return shown;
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
  BOOL in_job = TRUE;
  facts.in_job = !IsProcessInJob(GetCurrentProcess(), nullptr, &in_job) || in_job;
  // Looked at last, and only where it can still matter.
  facts.window_visible = facts.console_run && facts.console_processes == 1 &&
                         facts.started_by_desktop_shell && !facts.in_job && ConsoleWindowShown();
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
