/*
 * Turns bytes from a descriptor into keys. The key calls all ask the reader, whose source of bytes
 * is Fill, where the waiting and reading happen. A wait of -1 has no limit and 0 only looks.
 * Signals are dealt with inside that wait and do not end it.
 */
#include "platform/posix/posix_keyboard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

#include "platform/pc_keys.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_terminal.h"
#include "platform/posix/posix_terminal_restore.h"

namespace rolstat {

PosixKeyboard::PosixKeyboard(int fd, PosixTerminal* screen)
    : fd_(fd),
      screen_(screen),
      reader_([this](int wait_ms, std::string& bytes) { return Fill(wait_ms, bytes); }) {
  if (isatty(fd_) == 1) TakeRawInput(fd_);
}

PosixKeyboard::~PosixKeyboard() { RestoreInputModes(); }

std::optional<Key> PosixKeyboard::NextKey() { return reader_.NextKey(-1); }

std::optional<Key> PosixKeyboard::PollKey() {
  const std::optional<Key> key = reader_.NextKey(0);
  // Without this, a polling caller could not tell ended input from a quiet keyboard.
  if (!key && reader_.ended()) return kEscKey;
  return key;
}

bool PosixKeyboard::WaitForKey(double seconds) {
  // 0.25 becomes 250 ms; longer waits stop at an hour, and zero or less only looks.
  const int wait_ms =
      seconds > 0 ? static_cast<int>(std::min(std::lround(seconds * 1000), 3600000L)) : 0;
  return reader_.HoldNextKey(wait_ms) || reader_.ended();
}

ByteInput PosixKeyboard::Fill(int wait_ms, std::string& bytes) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    int timeout = -1;
    if (wait_ms >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // Woken 30 ms into a wait of 50, it waits 20 more; below zero would mean forever.
      timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
    }
    const Awoken awoken = AwaitInput(fd_, timeout);
    if (awoken == Awoken::kSignal) {
      if (screen_ != nullptr) screen_->RedrawIfAsked();
      continue;
    }
    if (awoken == Awoken::kTimeout) return ByteInput::kNothingYet;
    if (awoken == Awoken::kFailed) return ByteInput::kEnded;
    char buffer[256];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return ByteInput::kEnded;
    }
    // Zero bytes after a wake is end of file.
    if (n == 0) return ByteInput::kEnded;
    bytes.append(buffer, static_cast<size_t>(n));
    return ByteInput::kCame;
  }
}

}  // namespace rolstat
