#include "support/host_tree.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace rolstat {

HostTree::HostTree() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "rolstat-test-XXXXXX").string();
  std::vector<char> text(pattern.begin(), pattern.end());
  text.push_back('\0');
  if (mkdtemp(text.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = std::filesystem::canonical(text.data()).string();
}

HostTree::~HostTree() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string HostTree::Path(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "/" + relative;
}

void HostTree::AddFile(const std::string& relative, const std::string& bytes) {
  std::filesystem::path path = Path(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void HostTree::AppendToFile(const std::string& relative, const std::string& bytes) {
  std::ofstream(Path(relative), std::ios::binary | std::ios::app) << bytes;
}

void HostTree::AddDirectory(const std::string& relative) {
  std::filesystem::create_directories(Path(relative));
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace rolstat
