/*
 * Makes a uniquely named scratch directory, fills it by paths relative to its root, and removes it
 * with all its contents in the destructor. Two snapshots of a folder can be compared to find what
 * a run touched. The current directory is changed by a scoped object that remembers the one
 * before.
 */
#include "support/host_tree.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace rolstat {

HostTree::HostTree() {
  // A name nobody else has: create_directory fails when it already exists.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path =
        temp / ("rolstat-test-" + std::to_string(random() % 1000000000));
    // False means the directory is already there, so another name is tried; other errors throw at
    // once.
    if (std::filesystem::create_directory(path)) {
      // canonical needs an existing path, so it comes after the making. It resolves symbolic links
      // in the temporary directory's own path.
      root_ = std::filesystem::canonical(path).string();
      return;
    }
  }
  throw std::runtime_error("no scratch directory could be made");
}

HostTree::~HostTree() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string HostTree::Path(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "/" + relative;
}

void HostTree::AddFile(const std::string& relative, const std::string& bytes) {
  std::filesystem::path path = Path(relative);
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the caller goes on. Binary mode keeps line ends as given on Windows.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void HostTree::AppendToFile(const std::string& relative, const std::string& bytes) {
  // Makes a missing file but not its directories, unlike AddFile.
  std::ofstream(Path(relative), std::ios::binary | std::ios::app) << bytes;
}

void HostTree::AddDirectory(const std::string& relative) {
  std::filesystem::create_directories(Path(relative));
}

TreeContents ContentsOf(const std::string& root) {
  TreeContents contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The entry is made before its kind is known, so a folder stays in the map with an empty text.
    std::string& held = contents[entry.path().lexically_relative(root).generic_string()];
    // Must be asked first: is_regular_file follows a link and would read the target's bytes.
    if (entry.is_symlink()) {
      held = "link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      held.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return contents;
}

// Gone and changed paths come first, then new ones, each group in path order and no path twice.
// From {a: 1, b: 2} to {b: 3, c: 4} gives a, b, c.
std::vector<std::string> ChangedPaths(const TreeContents& before, const TreeContents& after) {
  std::vector<std::string> changed;
  for (const auto& [path, held] : before) {
    const auto now = after.find(path);
    if (now == after.end() || now->second != held) changed.push_back(path);
  }
  for (const auto& [path, held] : after) {
    if (before.find(path) == before.end()) changed.push_back(path);
  }
  return changed;
}

// The old directory is read before the change. If the change throws, no destructor runs and the
// process stays where it was.
ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

// Nested objects must be dropped in reverse order, or the process ends up in an inner one's
// directory.
ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace rolstat
