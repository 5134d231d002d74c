#include "platform/windows/windows_keyboard.h"

#include <windows.h>

#include <algorithm>

#include "platform/pc_keys.h"
#include "platform/windows/windows_console_restore.h"
#include "platform/windows/windows_key_event.h"

namespace rolstat {
namespace {

// How often input that cannot be waited on is looked at while waiting.
constexpr DWORD kPollMs = 10;

bool Usable(void* handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

WindowsKeyboard::WindowsKeyboard(void* input, std::function<void()> on_resize)
    : input_(input), on_resize_(std::move(on_resize)),
      reader_([this](int wait_ms, std::string& bytes) { return FillBytes(wait_ms, bytes); }) {
  DWORD mode = 0;
  if (!Usable(input_) || !GetConsoleMode(input_, &mode)) return;
  console_ = true;
  RememberConsoleInput(input_, mode);
  InstallConsoleControlHandler();
  // Key events with their scan codes, not VT sequences; window size events
  // for a redraw. Ctrl+C stays the system's (ENABLE_PROCESSED_INPUT).
  const DWORD wanted = (mode & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT)) | ENABLE_WINDOW_INPUT;
  if (wanted != mode) SetConsoleMode(input_, wanted);
}

WindowsKeyboard::~WindowsKeyboard() {
  if (console_) WithConsole([] { RestoreConsole(); });
}

Key WindowsKeyboard::ReadKey() {
  const std::optional<Key> key = console_ ? NextConsoleKey(true) : reader_.NextKey(-1);
  return key ? *key : kEscKey;
}

std::optional<Key> WindowsKeyboard::PollKey() {
  const std::optional<Key> key = console_ ? NextConsoleKey(false) : reader_.NextKey(0);
  if (!key && (console_ ? ended_ : reader_.ended())) return kEscKey;
  return key;
}

std::optional<Key> WindowsKeyboard::NextConsoleKey(bool wait) {
  while (queued_.empty()) {
    if (ended_) return std::nullopt;
    DWORD waiting = 0;
    if (!wait && (!GetNumberOfConsoleInputEvents(input_, &waiting) || waiting == 0)) {
      return std::nullopt;
    }
    INPUT_RECORD records[32];
    DWORD read = 0;
    if (!ReadConsoleInputW(input_, records, 32, &read)) {
      ended_ = true;
      return std::nullopt;
    }
    for (DWORD i = 0; i < read; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        if (on_resize_) on_resize_();
      } else if (record.EventType == KEY_EVENT) {
        const std::optional<Key> key = KeyOfEvent(record.Event.KeyEvent);
        // A held key arrives as one event with a count.
        const int repeats = std::max<int>(record.Event.KeyEvent.wRepeatCount, 1);
        for (int r = 0; key && r < repeats; ++r) queued_.push_back(*key);
      }
    }
  }
  const Key key = queued_.front();
  queued_.pop_front();
  return key;
}

ByteInput WindowsKeyboard::FillBytes(int wait_ms, std::string& bytes) {
  if (!Usable(input_)) return ByteInput::kEnded;
  char buffer[256];
  DWORD read = 0;
  const DWORD type = GetFileType(input_);
  if (type == FILE_TYPE_PIPE && wait_ms >= 0) {
    // A pipe cannot be waited on for a while: it is looked at until bytes
    // are there. (Without a limit the read below waits.)
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(wait_ms);
    for (;;) {
      DWORD available = 0;
      if (!PeekNamedPipe(input_, nullptr, 0, nullptr, &available, nullptr)) return ByteInput::kEnded;
      if (available > 0) break;
      if (GetTickCount64() >= deadline) return ByteInput::kNothingYet;
      Sleep(kPollMs);
    }
  } else if (type != FILE_TYPE_PIPE && type != FILE_TYPE_DISK && wait_ms >= 0) {
    // A device other than a console: only a read without limit waits on it.
    return ByteInput::kNothingYet;
  }
  if (!ReadFile(input_, buffer, sizeof buffer, &read, nullptr) || read == 0) return ByteInput::kEnded;
  bytes.append(buffer, read);
  return ByteInput::kCame;
}

}  // namespace rolstat
