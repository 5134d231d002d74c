/*
 * Pairs each backend's shown name with a maker that builds fresh board files on every call.
 */
#include "support/board_files.h"

namespace rolstat {

std::vector<Backend> HostAndMemory() {
  return {Backend{"Host", MakeHostBoardFiles},
          Backend{"Memory", [] { return std::unique_ptr<BoardFiles>(new MemoryBoardFiles); }}};
}

}  // namespace rolstat
