#pragma once
// DOS names on a POSIX host, which has no drive letters: every drive is a
// directory of the one tree (MappedDosNames), and PATH separates its
// directories with ":".

#include "platform/common/mapped_dos_names.h"

namespace rolstat {

inline constexpr char kPosixPathSeparator = ':';

class PosixDosNames : public MappedDosNames {
 public:
  PosixDosNames(FileSystem& files, const Environment& environment)
      : MappedDosNames(files, environment, kPosixPathSeparator) {}
};

}  // namespace rolstat
