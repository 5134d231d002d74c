#include "platform/windows/windows_terminal_restore.h"

#include <windows.h>

#include <csignal>

#include "platform/windows/windows_lock.h"
#include "platform/windows/windows_report_stop.h"

namespace rolstat {
namespace {

// Guarded by g_lock.
struct SavedConsole {
  HANDLE output = nullptr;
  DWORD output_mode = 0;
  WORD attributes = 0;
  bool stop_cursor_set = false;
  COORD stop_cursor{};
  HANDLE input = nullptr;
  DWORD input_mode = 0;
  bool given_back = false;  // by the control handler: no more changes
};

SRWLOCK g_lock = SRWLOCK_INIT;
SavedConsole g_saved;
// Held by a step that must not be left half done, and by the control
// handler from the moment it ends the process.
SRWLOCK g_step_lock = SRWLOCK_INIT;
bool g_handler_installed = false;

// Under the lock.
void RestoreLocked() {
  if (g_saved.output != nullptr) {
    if (g_saved.stop_cursor_set) SetConsoleCursorPosition(g_saved.output, g_saved.stop_cursor);
    SetConsoleTextAttribute(g_saved.output, g_saved.attributes);
    SetConsoleMode(g_saved.output, g_saved.output_mode);
    g_saved.output = nullptr;
  }
  if (g_saved.input != nullptr) {
    SetConsoleMode(g_saved.input, g_saved.input_mode);
    g_saved.input = nullptr;
  }
}

// An abort (abort(), std::terminate) on the run's own thread, which may
// hold the lock itself: the console is given back all the same. The C
// runtime ends the process once this returns.
void OnAbort(int) {
  WriteReportForStop();
  const bool locked = TryAcquireSRWLockExclusive(&g_lock) != 0;
  RestoreLocked();
  g_saved.given_back = true;
  if (locked) ReleaseSRWLockExclusive(&g_lock);
}

BOOL WINAPI OnControl(DWORD event) { return HandleConsoleControl(event); }

// What the control handler waits for the run to finish a change of the
// console: a console whose output is paused (a selection in it, the Pause
// key) holds the run's write, and the lock with it, for as long as the
// user leaves it so. The process ends all the same.
constexpr DWORD kGiveBackMs = 2000;

// `lock` taken, or false when it was not free within kGiveBackMs.
bool AcquireWithin(SRWLOCK& lock) {
  const ULONGLONG deadline = GetTickCount64() + kGiveBackMs;
  while (TryAcquireSRWLockExclusive(&lock) == 0) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(10);
  }
  return true;
}

}  // namespace

int HandleConsoleControl(uint32_t event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    // A console program that has no windows of its own is sent these too,
    // and ended once they are handled.
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      AcquireSRWLockExclusive(&g_step_lock);  // never given back: the process ends
      WriteReportForStop();
      // Never released either: the run changes nothing more.
      if (AcquireWithin(g_lock)) {
        RestoreLocked();
        g_saved.given_back = true;
      }
      // The end the system's own handler gives these events, whichever
      // system runs the program.
      ExitProcess(STATUS_CONTROL_C_EXIT);
    }
    default:
      return FALSE;
  }
}

void RememberConsoleOutput(void* output, uint32_t mode, uint16_t attributes) {
  ExclusiveLock locked(g_lock);
  g_saved.output = output;
  g_saved.output_mode = mode;
  g_saved.attributes = attributes;
}

void RememberStopCursor(int16_t column, int16_t row) {
  ExclusiveLock locked(g_lock);
  g_saved.stop_cursor = COORD{column, row};
  g_saved.stop_cursor_set = true;
}

void RememberConsoleInput(void* input, uint32_t mode) {
  ExclusiveLock locked(g_lock);
  g_saved.input = input;
  g_saved.input_mode = mode;
}

void WithConsole(const std::function<void()>& use) {
  ExclusiveLock locked(g_lock);
  if (!g_saved.given_back) use();
}

void RestoreConsole() { RestoreLocked(); }

void WithoutControlStop(const std::function<void()>& step) {
  ExclusiveLock held(g_step_lock);
  step();
}

void InstallConsoleControlHandler() {
  ExclusiveLock locked(g_lock);
  if (g_handler_installed) return;
  g_handler_installed = SetConsoleCtrlHandler(OnControl, TRUE) != 0;
  std::signal(SIGABRT, OnAbort);
}

}  // namespace rolstat
