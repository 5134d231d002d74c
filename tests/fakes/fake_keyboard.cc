/*
 * Serves scripted keys in order from one queue that both key calls consume, counting calls even
 * when it is empty.
 */
#include "fakes/fake_keyboard.h"

namespace rolstat {

std::optional<Key> FakeKeyboard::NextKey() {
  ++reads_;
  if (keys_.empty()) return ended_ ? std::nullopt : std::optional<Key>(Key{27, 1});
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<Key> FakeKeyboard::PollKey() {
  ++polls_;
  if (keys_.empty()) return ended_ ? std::optional<Key>(Key{27, 1}) : std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool FakeKeyboard::WaitForKey(double seconds) {
  ++waits_;
  // True means look now; false comes only after the clock has moved on by the whole wait.
  if (!keys_.empty() || ended_ || clock_ == nullptr) return true;
  clock_->Pause(seconds);
  return false;
}

}  // namespace rolstat
