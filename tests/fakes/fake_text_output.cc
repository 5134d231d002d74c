/*
 * A failed write is counted but leaves the text unchanged.
 */
#include "fakes/fake_text_output.h"

namespace rolstat {

bool FakeTextOutput::Write(std::string_view text) {
  ++writes_;
  if (failing_) return false;
  text_.append(text);
  return true;
}

}  // namespace rolstat
