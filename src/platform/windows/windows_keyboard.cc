#include "platform/windows/windows_keyboard.h"

#include <windows.h>

#include <winioctl.h>
#include <winternl.h>

#include <algorithm>
#include <cmath>

#include "platform/pc_keys.h"
#include "platform/windows/windows_key_event.h"
#include "platform/windows/windows_terminal_restore.h"

namespace rolstat {
namespace {

// How often input that cannot be waited on is looked at while waiting.
constexpr DWORD kPollMs = 10;

bool Usable(void* handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// The NUL device: a character device, as a console is, but one whose input
// has always ended. Its device type tells it from a serial line or another
// device that may yet send bytes, which only a read without limit waits on.
bool IsNullDevice(HANDLE input) {
  if (GetFileType(input) != FILE_TYPE_CHAR) return false;
  using QueryVolume =
      NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FS_INFORMATION_CLASS);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const FARPROC found =
      ntdll == nullptr ? nullptr : GetProcAddress(ntdll, "NtQueryVolumeInformationFile");
  if (found == nullptr) return false;
  // By way of void (*)(), the one function type any other converts to.
  const auto query = reinterpret_cast<QueryVolume>(reinterpret_cast<void (*)()>(found));
  IO_STATUS_BLOCK io{};
  FILE_FS_DEVICE_INFORMATION device{};
  return query(input, &io, &device, sizeof device, FileFsDeviceInformation) >= 0 &&
         device.DeviceType == FILE_DEVICE_NULL;
}

}  // namespace

WindowsKeyboard::WindowsKeyboard(void* input, std::function<void()> on_redraw)
    : input_(input),
      on_redraw_(std::move(on_redraw)),
      reader_([this](int wait_ms, std::string& bytes) { return FillBytes(wait_ms, bytes); }) {
  DWORD mode = 0;
  if (!Usable(input_) || !GetConsoleMode(input_, &mode)) {
    null_input_ = Usable(input_) && IsNullDevice(input_);
    return;
  }
  console_ = true;
  RememberConsoleInput(input_, mode);
  InstallConsoleControlHandler();
  // Key events with their scan codes, not VT sequences; window size events
  // for a redraw. Ctrl+C stays the system's (ENABLE_PROCESSED_INPUT).
  const DWORD wanted =
      (mode & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT)) | ENABLE_WINDOW_INPUT;
  if (wanted != mode) SetConsoleMode(input_, wanted);
}

WindowsKeyboard::~WindowsKeyboard() {
  if (console_) WithConsole([] { RestoreConsole(); });
}

std::optional<Key> WindowsKeyboard::NextKey() {
  return console_ ? NextConsoleKey(INFINITE) : reader_.NextKey(-1);
}

std::optional<Key> WindowsKeyboard::PollKey() {
  const std::optional<Key> key = console_ ? NextConsoleKey(0) : reader_.NextKey(0);
  if (!key && (console_ ? ended_ : reader_.ended())) return kEscKey;
  return key;
}

bool WindowsKeyboard::WaitForKey(double seconds) {
  const DWORD wait_ms =
      seconds > 0 ? static_cast<DWORD>(std::lround(std::min(seconds, 3600.0) * 1000)) : 0;
  if (console_) return QueueConsoleKeys(wait_ms) || ended_;
  return reader_.HoldNextKey(static_cast<int>(wait_ms)) || reader_.ended();
}

void WindowsKeyboard::ForgetTypedKeys() {
  queued_.clear();
  if (console_) FlushConsoleInputBuffer(input_);
}

std::optional<Key> WindowsKeyboard::NextConsoleKey(unsigned long wait_ms) {
  if (!QueueConsoleKeys(wait_ms)) return std::nullopt;
  const Key key = queued_.front();
  queued_.pop_front();
  return key;
}

bool WindowsKeyboard::QueueConsoleKeys(unsigned long wait_ms) {
  const ULONGLONG start = GetTickCount64();
  while (queued_.empty() && !ended_) {
    if (wait_ms != INFINITE) {
      // A wait on the console, not a look at its count: the console takes
      // keys from its terminal while a program waits for them.
      const ULONGLONG spent = GetTickCount64() - start;
      const DWORD left = spent >= wait_ms ? 0 : static_cast<DWORD>(wait_ms - spent);
      const DWORD woken = WaitForSingleObject(input_, left);
      if (woken == WAIT_TIMEOUT) return false;
      DWORD waiting = 0;
      if (woken != WAIT_OBJECT_0 || !GetNumberOfConsoleInputEvents(input_, &waiting)) {
        ended_ = true;
        return false;
      }
      // Signalled for events another reader took meanwhile: wait on.
      if (waiting == 0) continue;
    }
    INPUT_RECORD records[32];
    DWORD read = 0;
    if (!ReadConsoleInputW(input_, records, 32, &read)) {
      ended_ = true;
      return false;
    }
    for (DWORD i = 0; i < read; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        if (on_redraw_) on_redraw_();
      } else if (record.EventType == KEY_EVENT) {
        const std::optional<Key> key = KeyOfEvent(record.Event.KeyEvent);
        // A held key arrives as one event with a count.
        const int repeats = std::max<int>(record.Event.KeyEvent.wRepeatCount, 1);
        for (int r = 0; key && r < repeats; ++r) queued_.push_back(*key);
      }
    }
  }
  return !queued_.empty();
}

ByteInput WindowsKeyboard::FillBytes(int wait_ms, std::string& bytes) {
  if (!Usable(input_) || null_input_) return ByteInput::kEnded;
  char buffer[256];
  DWORD read = 0;
  const DWORD type = GetFileType(input_);
  if (type == FILE_TYPE_PIPE && wait_ms >= 0) {
    // A pipe cannot be waited on for a while: it is looked at until bytes
    // are there. (Without a limit the read below waits.)
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(wait_ms);
    for (;;) {
      DWORD available = 0;
      if (!PeekNamedPipe(input_, nullptr, 0, nullptr, &available, nullptr))
        return ByteInput::kEnded;
      if (available > 0) break;
      if (GetTickCount64() >= deadline) return ByteInput::kNothingYet;
      Sleep(kPollMs);
    }
  } else if (type != FILE_TYPE_PIPE && type != FILE_TYPE_DISK && wait_ms >= 0) {
    // A device other than a console: only a read without limit waits on it;
    // a wait with a limit takes its time all the same.
    if (wait_ms > 0) Sleep(static_cast<DWORD>(wait_ms));
    return ByteInput::kNothingYet;
  }
  if (!ReadFile(input_, buffer, sizeof buffer, &read, nullptr) || read == 0)
    return ByteInput::kEnded;
  bytes.append(buffer, read);
  return ByteInput::kCame;
}

}  // namespace rolstat
