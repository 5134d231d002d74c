#pragma once
// The files of the program's own beside a report (platform/common/
// own_names.h): a new report's file under a name of its own for the
// instant before it takes the report's name, and what a run that was
// killed there left. The maker keeps its handle to the file, which shares
// no deleting, for as long as it has that name: while the maker lives,
// nobody else may delete the file, and when it ends, however it ends, the
// handle goes with it.

#include <string>

namespace rolstat {

// A name of this process's own for a new file of the report `name`,
// different at every `attempt`.
std::wstring OwnName(const std::wstring& name, unsigned attempt);

// Removes from the current directory what runs of the program that are
// gone left for the report `name`: only names of its own pattern, only
// when the process that made the file has ended and nothing holds it
// against deletion, only a file of one name owned by this user, never a
// link or what a link points to; deleted through a handle to the very file
// looked at. Nothing a failure here meets stops the run.
void RemoveDeadRunsFiles(const std::wstring& name);

}  // namespace rolstat
