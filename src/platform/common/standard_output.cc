#include "platform/common/standard_output.h"

#include <cstdio>

namespace rolstat {

bool StandardOutput::Write(std::string_view text) {
  const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  // The flush reports a full disk or a closed pipe that the buffer hid.
  return std::fflush(stdout) == 0 && written == text.size();
}

}  // namespace rolstat
