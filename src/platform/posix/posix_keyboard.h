#pragma once
// Keys from standard input. On a terminal, raw input mode is on while the
// keyboard lives (echo and line editing off, Ctrl+C and Ctrl+Z still
// signals), taken without discarding keys typed ahead; input that is not a
// terminal is decoded the same way. Once input has ended, NextKey gives
// nothing and PollKey Esc.

#include <functional>
#include <optional>
#include <string>

#include "platform/common/byte_key_reader.h"
#include "platform/keyboard.h"

namespace rolstat {

class PosixKeyboard : public Keyboard {
 public:
  // `on_redraw` does what a signal asked for (a redraw after a resize of
  // the terminal or a continue after a stop): it runs before each wait for
  // input and whenever a wait is cut short by a signal.
  explicit PosixKeyboard(int fd, std::function<void()> on_redraw = {});
  ~PosixKeyboard() override;
  PosixKeyboard(const PosixKeyboard&) = delete;
  PosixKeyboard& operator=(const PosixKeyboard&) = delete;

  std::optional<Key> NextKey() override;
  std::optional<Key> PollKey() override;
  bool WaitForKey(double seconds) override;

 private:
  // Waits up to `wait_ms` for input and appends what came.
  ByteInput Fill(int wait_ms, std::string& bytes);

  int fd_;
  std::function<void()> on_redraw_;
  ByteKeyReader reader_;
};

}  // namespace rolstat
