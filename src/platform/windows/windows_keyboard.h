#pragma once
// Keys from standard input. In a console they are the console's key events,
// read with ReadConsoleInputW; input that is not a console (a file, a pipe)
// is decoded as bytes, as a terminal's would be. Once input has ended,
// NextKey gives nothing and PollKey Esc; the NUL device has ended from the
// start.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/common/byte_key_reader.h"
#include "platform/keyboard.h"

namespace rolstat {

class WindowsKeyboard : public Keyboard {
 public:
  // `input` is the Win32 handle of standard input. `on_redraw` runs when the
  // console window changed size while keys were read.
  WindowsKeyboard(void* input, std::function<void()> on_redraw = {});
  ~WindowsKeyboard() override;
  WindowsKeyboard(const WindowsKeyboard&) = delete;
  WindowsKeyboard& operator=(const WindowsKeyboard&) = delete;

  std::optional<Key> NextKey() override;
  std::optional<Key> PollKey() override;
  bool WaitForKey(double seconds) override;

  // Keys come from a console.
  bool console() const { return console_; }
  // Drops the keys typed so far and not yet read, the console's and those
  // queued here.
  void ForgetTypedKeys();

 private:
  // Waits up to `wait_ms` (INFINITE: without limit) on the console input for
  // a key and queues the keys that came; true when a key is queued.
  bool QueueConsoleKeys(unsigned long wait_ms);
  // The next console key, waiting up to `wait_ms` for one.
  std::optional<Key> NextConsoleKey(unsigned long wait_ms);
  // Bytes from input that is not a console.
  ByteInput FillBytes(int wait_ms, std::string& bytes);

  void* input_;
  std::function<void()> on_redraw_;
  bool console_ = false;
  bool ended_ = false;       // the console's input broke
  bool null_input_ = false;  // the NUL device
  std::deque<Key> queued_;   // keys read with others, or repeated
  ByteKeyReader reader_;
};

}  // namespace rolstat
