#pragma once
// A user whom the file modes stop, for the tests of what they refuse. Root
// passes every mode, so where the tests run as root such a step runs as the
// unprivileged user 65534 (nobody on Linux); anyone else is already such a
// user and runs it as themselves. That user may be unable to reach the
// build's folder (a clone in a folder only its owner enters), so what a run
// of the program needs is copied where it can.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/posix/program_run.h"

namespace rolstat {

// The user such a step runs as: none where that is this process's own.
std::optional<ProcessUser> UnprivilegedUser();

// Why no step can run as that user here (this root may not change its
// user), or empty when one can: a test skips with it.
std::string WhyNoUnprivilegedUser();

// Runs `step` in a child process as that user; gives back the text it
// returned, or none (the failure said) when the child could not become
// that user or did not end by itself.
std::optional<std::string> RunAsUnprivilegedUser(const std::function<std::string()>& step);

// `folder` and everything below it opened to that user: each folder to
// enter, read and write, each file to read; a failure is said when the user
// still cannot reach the folder (the temporary folder lies below one it may
// not enter).
void OpenToUnprivilegedUser(const std::string& folder);

// The real program as that user. What its run needs (the program and, in a
// cross build, the emulator and its root of the target's libraries) is
// copied into a folder of its own that the user may reach, where it cannot
// reach it already; the copies go with this value.
class UnprivilegedProgram {
 public:
  UnprivilegedProgram();
  ~UnprivilegedProgram();
  UnprivilegedProgram(const UnprivilegedProgram&) = delete;
  UnprivilegedProgram& operator=(const UnprivilegedProgram&) = delete;

  // `options` (for ProgramPath() with its arguments) made a run as that user.
  ProgramOptions Run(ProgramOptions options) const;

 private:
  std::string folder_;                // the copies; empty when none were needed
  std::vector<std::string> command_;  // the words before the run's arguments
};

}  // namespace rolstat
