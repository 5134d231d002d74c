#include "platform/posix/posix_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

#include "platform/pc_keys.h"
#include "platform/posix/posix_terminal_restore.h"

namespace rolstat {
namespace {

void EnterRawMode(int fd) {
  InstallExitSignalHandlers();
  InstallStopHandlers();
  TakeRawInput(fd);
}

}  // namespace

PosixKeyboard::PosixKeyboard(int fd, std::function<void()> on_redraw)
    : fd_(fd),
      on_redraw_(std::move(on_redraw)),
      reader_([this](int wait_ms, std::string& bytes) { return Fill(wait_ms, bytes); }) {
  if (isatty(fd_) == 1) EnterRawMode(fd_);
}

PosixKeyboard::~PosixKeyboard() { RestoreInputModes(); }

std::optional<Key> PosixKeyboard::NextKey() { return reader_.NextKey(-1); }

std::optional<Key> PosixKeyboard::PollKey() {
  const std::optional<Key> key = reader_.NextKey(0);
  if (!key && reader_.ended()) return kEscKey;
  return key;
}

bool PosixKeyboard::WaitForKey(double seconds) {
  const int wait_ms =
      seconds > 0 ? static_cast<int>(std::min(std::lround(seconds * 1000), 3600000L)) : 0;
  return reader_.HoldNextKey(wait_ms) || reader_.ended();
}

ByteInput PosixKeyboard::Fill(int wait_ms, std::string& bytes) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    // Before each wait, so also after one cut short by a signal: a signal
    // that came while the last frame was being written was handled then,
    // and cuts no wait short.
    if (on_redraw_) on_redraw_();
    int timeout = -1;
    if (wait_ms >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
    }
    pollfd entry{fd_, POLLIN, 0};
    const int ready = poll(&entry, 1, timeout);
    if (ready < 0) {
      if (errno != EINTR) return ByteInput::kEnded;
      continue;
    }
    if (ready == 0) return ByteInput::kNothingYet;
    char buffer[256];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return ByteInput::kEnded;
    }
    if (n == 0) return ByteInput::kEnded;
    bytes.append(buffer, static_cast<size_t>(n));
    return ByteInput::kCame;
  }
}

}  // namespace rolstat
