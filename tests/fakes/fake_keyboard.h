#pragma once
// Keys from a script. When the script is used up, ReadKey gives Esc and
// PollKey nothing, as at the end of real input.

#include <deque>
#include <initializer_list>

#include "platform/keyboard.h"

namespace rolstat {

class FakeKeyboard : public Keyboard {
 public:
  FakeKeyboard() = default;
  FakeKeyboard(std::initializer_list<Key> keys) : keys_(keys) {}

  Key ReadKey() override;
  std::optional<Key> PollKey() override;

  void Type(Key key) { keys_.push_back(key); }
  size_t waiting() const { return keys_.size(); }
  int reads() const { return reads_; }
  int polls() const { return polls_; }

 private:
  std::deque<Key> keys_;
  int reads_ = 0;
  int polls_ = 0;
};

}  // namespace rolstat
