#include "platform/windows/windows_window_hold.h"

#include <windows.h>

namespace rolstat {

unsigned long AttachedConsoleProcesses() {
  // Room for one id: the count comes back all the same when there are more.
  DWORD ids[1];
  return GetConsoleProcessList(ids, 1);
}

bool RunsUnderWine() {
  // Wine's ntdll names its version; Windows' has no such export.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool HoldOwnWindow(const ConsoleProcessCount& count, bool console_run, Keyboard& keyboard,
                   TextOutput& out, const std::function<void()>& forget_typed) {
  if (!console_run || count() != 1) return false;
  out.Write(kHoldQuestion);
  if (forget_typed) forget_typed();
  keyboard.ReadKey();
  return true;
}

}  // namespace rolstat
