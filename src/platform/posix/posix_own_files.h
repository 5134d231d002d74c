#pragma once
// The files of the program's own beside a report (platform/common/
// own_names.h): a new report's file under a name of its own for the
// instant before it takes the report's name, and what a run that was
// killed there left. The maker holds an exclusive lock (flock) on the file
// for as long as it has that name, which the system lets go when the maker
// ends, however it ends.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace rolstat {

// A name of this process's own for a new file of the report `name`,
// different at every `attempt`.
std::string OwnName(const std::string& name, unsigned attempt);

// The process that made `entry`, a name of the program's own for a file of
// the report `name`; 0 when `entry` is not such a name.
pid_t MakerOf(std::string_view entry, std::string_view name);

// Removes from the current directory what runs of the program that are
// gone left for the report `name`: only names of its own pattern, only
// when the process that made the file is gone and holds no lock on it,
// only a regular file of one name that this user owns, never a link or
// what a link points to. Nothing a failure here meets stops the run.
void RemoveDeadRunsFiles(const std::string& name);

}  // namespace rolstat
