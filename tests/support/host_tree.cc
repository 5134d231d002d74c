#include "support/host_tree.h"

#include <filesystem>
#include <fstream>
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
    const std::filesystem::path path = temp / ("rolstat-test-" + std::to_string(random() % 1000000000));
    if (std::filesystem::create_directory(path)) {
      root_ = std::filesystem::canonical(path).string();
      return;
    }
  }
  throw std::runtime_error("no scratch directory could be made");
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
