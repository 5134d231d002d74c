#pragma once
// A tiny reader for what the board writer wrote, by the offsets of
// data/layouts.h. Every read is bounds-checked; a read outside the bytes
// throws, so a misplaced field fails the test instead of reading garbage.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rolstat::board::reader {

inline int Byte(std::string_view bytes, size_t offset) {
  if (offset >= bytes.size()) throw std::out_of_range("byte outside the data");
  return uint8_t(bytes[offset]);
}
inline int Word(std::string_view bytes, size_t offset) {
  return Byte(bytes, offset) | Byte(bytes, offset + 1) << 8;
}
inline uint32_t Long(std::string_view bytes, size_t offset) {
  return uint32_t(Word(bytes, offset)) | uint32_t(Word(bytes, offset + 2)) << 16;
}
// The text after the length byte at `offset`, as many bytes as it names.
inline std::string Text(std::string_view bytes, size_t offset) {
  const size_t length = size_t(Byte(bytes, offset));
  if (offset + 1 + length > bytes.size()) throw std::out_of_range("text outside the data");
  return std::string(bytes.substr(offset + 1, length));
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A fresh directory, removed again with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rolstat::board::reader
