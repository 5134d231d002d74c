#pragma once
// Standard output through the C library, the same on every host (a
// Windows console gets CR LF from its text mode).

#include "platform/text_output.h"

namespace rolstat {

class StandardOutput : public TextOutput {
 public:
  bool Write(std::string_view text) override;
};

}  // namespace rolstat
