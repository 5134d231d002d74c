#include "platform/posix/posix_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <span>

#include "platform/key_decoder.h"
#include "platform/posix/posix_terminal_restore.h"

namespace rolstat {
namespace {

// How long a byte may take to follow an ESC before the ESC counts as the Esc
// key alone.
constexpr int kEscWaitMs = 50;
// Once a sequence has plainly begun (ESC [, ESC O, a UTF-8 lead byte), the
// rest may come late, over a slow link: its tail must not be typed as keys.
constexpr int kSequenceWaitMs = 1000;

void EnterRawMode(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  RememberInputModes(fd, modes);
  InstallExitSignalHandlers();
  termios raw = modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  // ISIG stays on: Ctrl+C must still stop the run.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSAFLUSH, &raw);
}

}  // namespace

PosixKeyboard::PosixKeyboard(int fd, std::function<void()> on_interrupt)
    : fd_(fd), on_interrupt_(std::move(on_interrupt)) {
  if (isatty(fd_) == 1) EnterRawMode(fd_);
}

PosixKeyboard::~PosixKeyboard() { RestoreInputModes(); }

Key PosixKeyboard::ReadKey() {
  const std::optional<Key> key = NextKey(-1);
  return key ? *key : Key{27, 1};
}

std::optional<Key> PosixKeyboard::PollKey() { return NextKey(0); }

std::optional<Key> PosixKeyboard::NextKey(int wait_ms) {
  for (;;) {
    if (pending_.empty() && !Fill(wait_ms)) return std::nullopt;
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
    DecodedKey decoded = DecodeKey(bytes, ended_);
    if (decoded.used == 0) {
      // Perhaps the start of a sequence: wait briefly for the rest.
      if (Fill(pending_ == "\x1b" ? kEscWaitMs : kSequenceWaitMs)) continue;
      decoded = DecodeKey(bytes, true);
    }
    pending_.erase(0, decoded.used);
    return decoded.key;
  }
}

bool PosixKeyboard::Fill(int wait_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  while (!ended_) {
    int timeout = -1;
    if (wait_ms >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
    }
    pollfd entry{fd_, POLLIN, 0};
    const int ready = poll(&entry, 1, timeout);
    if (ready < 0) {
      if (errno != EINTR) {
        ended_ = true;
        return false;
      }
      if (on_interrupt_) on_interrupt_();
      continue;
    }
    if (ready == 0) return false;
    char buffer[256];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      ended_ = true;
      return false;
    }
    if (n == 0) {
      ended_ = true;
      return false;
    }
    pending_.append(buffer, static_cast<size_t>(n));
    return true;
  }
  return false;
}

}  // namespace rolstat
