#include "support/posix/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace rolstat {
namespace {

namespace fs = std::filesystem;

// The overflow user and group of Linux, which own nothing of the tests.
constexpr ProcessUser kNobody{65534, 65534};
constexpr int kCannotBecomeUser = 125;

struct StepEnd {
  int status = -1;  // the child's wait status
  std::string text;
};

// `step` in a child process as `user` (none: this process's own).
std::optional<StepEnd> RunAs(const std::optional<ProcessUser>& user,
                             const std::function<std::string()>& step) {
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    if (user && (setgroups(0, nullptr) != 0 || setresgid(user->gid, user->gid, user->gid) != 0 ||
                 setresuid(user->uid, user->uid, user->uid) != 0)) {
      _exit(kCannotBecomeUser);
    }
    const std::string text = step();
    size_t written = 0;
    while (written < text.size()) {
      const ssize_t n = write(ends[1], text.data() + written, text.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(1);
      written += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(ends[1]);
  StepEnd end;
  if (child > 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(ends[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      end.text.append(buffer, static_cast<size_t>(n));
    }
  }
  close(ends[0]);
  if (child < 0 || waitpid(child, &end.status, 0) != child) return std::nullopt;
  return end;
}

// Whether that user may reach `path` for `mode` (access(2)'s).
bool Reaches(const std::string& path, int mode) {
  const std::optional<std::string> answer = RunAsUnprivilegedUser(
      [&] { return std::string(access(path.c_str(), mode) == 0 ? "yes" : strerror(errno)); });
  return answer == "yes";
}

// Others may read what lies at `path` (below it too, for a folder), enter
// its folders and run what its owner may run.
void OpenToOthersForReading(const fs::path& path) {
  const auto open_one = [](const fs::path& one) {
    const fs::file_status status = fs::symlink_status(one);
    if (fs::is_symlink(status)) return;
    fs::perms added = fs::perms::others_read;
    if (fs::is_directory(status) ||
        (status.permissions() & fs::perms::owner_exec) != fs::perms::none) {
      added |= fs::perms::others_exec;
    }
    fs::permissions(one, added, fs::perm_options::add);
  };
  open_one(path);
  if (fs::is_directory(fs::symlink_status(path))) {
    for (const auto& entry : fs::recursive_directory_iterator(path)) open_one(entry.path());
  }
}

// The command that runs the program: a cross build's ProgramPath() is a
// script running the target's program under its emulator, and beside it
// lies that command, a word a line (tests/cmake/unit_suite.cmake).
std::vector<std::string> ProgramCommand() {
  const std::string program = ProgramPath();
  std::ifstream words(program + ".words");
  if (!words) return {program};
  std::vector<std::string> command;
  for (std::string word; std::getline(words, word);) {
    if (!word.empty()) command.push_back(word);
  }
  return command;
}

}  // namespace

std::optional<ProcessUser> UnprivilegedUser() {
  if (geteuid() != 0) return std::nullopt;
  return kNobody;
}

std::string WhyNoUnprivilegedUser() {
  if (!UnprivilegedUser()) return "";
  const std::optional<StepEnd> end = RunAs(UnprivilegedUser(), [] { return std::string(); });
  if (!end) return "no child process could be started";
  if (WIFEXITED(end->status) && WEXITSTATUS(end->status) == kCannotBecomeUser) {
    return "this root may not change its user (no CAP_SETUID or CAP_SETGID), "
           "and the file modes do not stop root";
  }
  return "";
}

std::optional<std::string> RunAsUnprivilegedUser(const std::function<std::string()>& step) {
  const std::optional<StepEnd> end = RunAs(UnprivilegedUser(), step);
  if (!end) {
    ADD_FAILURE() << "no child process could be started";
    return std::nullopt;
  }
  if (WIFEXITED(end->status) && WEXITSTATUS(end->status) == kCannotBecomeUser) {
    ADD_FAILURE() << "the child could not become user " << kNobody.uid;
    return std::nullopt;
  }
  if (!WIFEXITED(end->status) || WEXITSTATUS(end->status) != 0) {
    ADD_FAILURE() << "the step as another user ended with wait status " << end->status;
    return std::nullopt;
  }
  return end->text;
}

void OpenToUnprivilegedUser(const std::string& folder) {
  if (!UnprivilegedUser()) return;
  const auto open_one = [](const fs::path& one) {
    const fs::file_status status = fs::symlink_status(one);
    if (fs::is_directory(status)) {
      fs::permissions(one, fs::perms::all, fs::perm_options::add);
    } else if (fs::is_regular_file(status)) {
      fs::permissions(one, fs::perms::others_read, fs::perm_options::add);
    }
  };
  open_one(folder);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) open_one(entry.path());
  EXPECT_TRUE(Reaches(folder, R_OK | W_OK | X_OK))
      << "user " << kNobody.uid << " cannot reach " << folder
      << ": a folder above it is closed to others (TMPDIR?)";
}

UnprivilegedProgram::UnprivilegedProgram() : command_(ProgramCommand()) {
  if (!UnprivilegedUser() || ProgramPath().empty()) return;
  for (size_t i = 0; i < command_.size(); ++i) {
    std::string& word = command_[i];
    std::error_code error;
    if (word.empty() || word[0] != '/' || !fs::exists(word, error)) continue;
    const int mode = i == 0 ? R_OK | X_OK : fs::is_directory(word) ? R_OK | X_OK : R_OK;
    if (Reaches(word, mode)) continue;
    if (folder_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "rolstat-user-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no folder for the program's copies: " << strerror(errno);
        return;
      }
      folder_ = pattern;
      OpenToOthersForReading(folder_);
    }
    const fs::path copy =
        fs::path(folder_) / (std::to_string(i) + "-" + fs::path(word).filename().string());
    fs::copy(word, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    OpenToOthersForReading(copy);
    word = copy.string();
    EXPECT_TRUE(Reaches(word, mode)) << "user " << kNobody.uid << " cannot reach " << word
                                     << ": a folder above it is closed to others (TMPDIR?)";
  }
}

UnprivilegedProgram::~UnprivilegedProgram() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

ProgramOptions UnprivilegedProgram::Run(ProgramOptions options) const {
  if (!UnprivilegedUser() || command_.empty()) return options;
  options.program = command_.front();
  options.arguments.insert(options.arguments.begin(), command_.begin() + 1, command_.end());
  options.user = UnprivilegedUser();
  return options;
}

}  // namespace rolstat
