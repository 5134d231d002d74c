#pragma once
// Key input as the PC keyboard gives it: a character code and a scan code.

#include <cstdint>
#include <optional>

namespace rolstat {

struct Key {
  uint8_t character = 0;  // 0 for keys without a character (arrows, Del, F-keys)
  uint8_t scan = 0;       // PC set-1 scan code, 0 when unknown
  friend bool operator==(const Key&, const Key&) = default;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for one key; nothing once input has ended (end of file, input
  // broken): no key can come any more, every time.
  virtual std::optional<Key> NextKey() = 0;
  // NextKey for a caller to whom the end of input is as good as Esc (27).
  Key ReadKey() { return NextKey().value_or(Key{27, 1}); }
  // Returns at once: the waiting key (taken), or nothing when none is
  // waiting yet. Once input has ended it gives Esc, every time: no key can
  // come any more, and a wait for one (the countdown) ends as at a key.
  virtual std::optional<Key> PollKey() = 0;
  // Waits up to `seconds` for a key, without taking it: true as soon as one
  // is there for PollKey (or input has ended), false when the time ran out.
  // A console that only takes keys while a program waits for them gets them
  // here.
  virtual bool WaitForKey(double seconds) = 0;
};

}  // namespace rolstat
