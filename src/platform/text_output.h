#pragma once
// Plain text for whoever started the program, outside the screen: the
// answers to --help and --version.

#include <string_view>

namespace rolstat {

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // Writes all of `text` and pushes it out; false when that failed.
  virtual bool Write(std::string_view text) = 0;
};

}  // namespace rolstat
