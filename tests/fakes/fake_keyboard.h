#pragma once
// Keys from a script. When the script is used up, NextKey gives Esc (a
// script cannot wait for more) and PollKey nothing, as when nobody types;
// after EndInput the script is all the input there is, and once it is used
// up NextKey gives nothing and PollKey Esc, as at the end of a file or a
// pipe. A wait for a
// key with none to come passes its time on the clock it waits on (WaitOn),
// as a real one would.

#include <deque>
#include <initializer_list>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace rolstat {

class FakeKeyboard : public Keyboard {
 public:
  FakeKeyboard() = default;
  FakeKeyboard(std::initializer_list<Key> keys) : keys_(keys) {}

  std::optional<Key> NextKey() override;
  std::optional<Key> PollKey() override;
  // Without a clock to wait on it cannot wait, and says to look now.
  bool WaitForKey(double seconds) override;

  void WaitOn(Clock& clock) { clock_ = &clock; }
  void Type(Key key) { keys_.push_back(key); }
  void EndInput() { ended_ = true; }
  size_t waiting() const { return keys_.size(); }
  int reads() const { return reads_; }
  int polls() const { return polls_; }
  int waits() const { return waits_; }

 private:
  std::deque<Key> keys_;
  int reads_ = 0;
  int polls_ = 0;
  int waits_ = 0;
  bool ended_ = false;
  Clock* clock_ = nullptr;
};

}  // namespace rolstat
