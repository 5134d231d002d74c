/*
 * Puts a scratch tree behind the POSIX file system and names. With no DOS text maker given, PATH
 * elements stay plain host paths.
 */
#include <memory>

#include "platform/posix/posix_dos_names.h"
#include "platform/posix/posix_file_system.h"
#include "support/board_files.h"

namespace rolstat {

std::unique_ptr<BoardFiles> MakeHostBoardFiles() {
  return std::make_unique<HostBoardFiles>(
      std::make_unique<PosixFileSystem>(), [](FileSystem& files, const Environment& environment) {
        return std::make_unique<PosixDosNames>(files, environment);
      });
}

}  // namespace rolstat
