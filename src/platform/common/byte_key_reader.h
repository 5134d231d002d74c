#pragma once
// Keys from a stream of bytes (a terminal, a pipe, a file), decoded as
// DecodeKey does. The bytes that came so far are kept between calls, and a
// sequence that has plainly begun is given a little time to arrive whole, so
// that its tail is never typed as keys of its own. A line feed right after a
// carriage return belongs to it (a CR LF line end from a file or a pipe):
// the two are one Enter.

#include <functional>
#include <optional>
#include <string>

#include "platform/keyboard.h"

namespace rolstat {

enum class ByteInput {
  kCame,        // bytes were appended
  kNothingYet,  // the wait ran out
  kEnded,       // input is over (end of file, or it broke)
};

class ByteKeyReader {
 public:
  // Waits up to `wait_ms` (-1: no limit) for input and appends what came to
  // `bytes`. Not called again once it has answered kEnded.
  using Fill = std::function<ByteInput(int wait_ms, std::string& bytes)>;

  explicit ByteKeyReader(Fill fill) : fill_(std::move(fill)) {}

  // The next key, waiting up to `wait_ms` for its first byte (-1: no limit);
  // nothing when none came in time or input has ended.
  std::optional<Key> NextKey(int wait_ms);
  // Waits up to `wait_ms` for the next key as NextKey does, but keeps it for
  // the next NextKey; true when a key is kept.
  bool HoldNextKey(int wait_ms);

  // Input is over and every key in it was taken.
  bool ended() const { return ended_ && pending_.empty() && !held_; }

 private:
  std::optional<Key> DecodeNext(int wait_ms);
  // Fills once; false when nothing came.
  bool More(int wait_ms);

  Fill fill_;
  std::string pending_;
  bool ended_ = false;
  bool after_carriage_return_ = false;  // the last key taken was a lone CR
  std::optional<Key> held_;             // decoded by HoldNextKey, not yet taken
};

}  // namespace rolstat
