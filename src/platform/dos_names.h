#pragma once
// How DOS names become this host's names: what a drive letter and a leading
// backslash stand for, which drive is current, and how PATH lists its
// directories. Each host side decides; the file layer above only asks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rolstat {

class DosNames {
 public:
  virtual ~DosNames() = default;
  // The host path the file services are given for `dos_name`, such as
  // C:\BOARD\USERS\ALLUSERS.DAT; empty for an empty name.
  virtual std::string HostPathOf(std::string_view dos_name) = 0;
  // The current drive's number: 1 for A, 3 for C.
  virtual int CurrentDrive() = 0;
  // The current directory of the current drive as a DOS path without drive
  // letter and leading backslash ("" at its root); nothing when the host
  // cannot give it so.
  virtual std::optional<std::string> CurrentDirectoryText() = 0;
  // The character between the directories of PATH.
  virtual char PathSeparator() const = 0;
  // The directories `path` (PATH's value) lists, in order, each as the
  // search is to try it, and "" for an empty element, where the search
  // stops. Unless the host reads PATH its own way: the texts between the
  // separators, as written.
  virtual std::vector<std::string> PathElements(std::string_view path) {
    std::vector<std::string> elements;
    size_t start = 0;
    while (true) {
      const size_t separator = path.find(PathSeparator(), start);
      elements.emplace_back(path.substr(start, separator - start));
      if (separator == std::string_view::npos) return elements;
      start = separator + 1;
    }
  }
};

}  // namespace rolstat
