#pragma once
// Text output kept in memory, for tests; it can be told to fail.

#include <string>

#include "platform/text_output.h"

namespace rolstat {

class FakeTextOutput : public TextOutput {
 public:
  bool Write(std::string_view text) override;

  void Fail() { failing_ = true; }
  const std::string& text() const { return text_; }
  int writes() const { return writes_; }

 private:
  std::string text_;
  bool failing_ = false;
  int writes_ = 0;
};

}  // namespace rolstat
