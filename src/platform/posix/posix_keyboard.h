#pragma once
// Keys from standard input. On a terminal, raw input mode is on while the
// keyboard lives (echo and line editing off, Ctrl+C and Ctrl+Z still
// signals), taken without discarding keys typed ahead; input that is not a
// terminal is decoded the same way. Once input has ended, NextKey gives
// nothing and PollKey Esc.

#include <optional>
#include <string>

#include "platform/common/byte_key_reader.h"
#include "platform/keyboard.h"

namespace rolstat {

class PosixTerminal;

class PosixKeyboard : public Keyboard {
 public:
  // `screen`, when given, is drawn anew (RedrawIfAsked) whenever the wait
  // for input wakes on a resize of the terminal or a continue after a stop.
  explicit PosixKeyboard(int fd, PosixTerminal* screen = nullptr);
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
  PosixTerminal* screen_;
  ByteKeyReader reader_;
};

}  // namespace rolstat
