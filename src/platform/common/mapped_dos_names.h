#pragma once
// DOS names on a host without drive letters, where every drive is a
// directory of one tree. A name such as C:\BOARD\USERS\ALLUSERS.DAT becomes
// a host path: "\" and "/" both separate components; a drive prefix "X:"
// stands for the directory in ROLSTAT_DRIVE_X, or "/" when that is not set;
// and each component that does not exist exactly as written is matched
// case-blind against its directory's entries. Drive C is always current;
// what separates the directories of PATH is the host's, given by it.

#include <string>
#include <string_view>

#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace rolstat {

// The current drive on such a host is C.
inline constexpr int kMappedCurrentDrive = 3;

class MappedDosNames : public DosNames {
 public:
  MappedDosNames(FileSystem& files, const Environment& environment, char path_separator)
      : files_(files), environment_(environment), path_separator_(path_separator) {}

  std::string HostPathOf(std::string_view dos_name) override;
  int CurrentDrive() override { return kMappedCurrentDrive; }
  // Relative to ROLSTAT_DRIVE_C when the current directory lies inside it,
  // else relative to the host root; nothing when the current directory is
  // gone.
  std::optional<std::string> CurrentDirectoryText() override;
  char PathSeparator() const override { return path_separator_; }

 private:
  FileSystem& files_;
  const Environment& environment_;
  char path_separator_;
};

}  // namespace rolstat
